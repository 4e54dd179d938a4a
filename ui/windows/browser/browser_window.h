// The file browser of the program: made last at start-up, it lives until exit. Making it installs its part of
// the tool-window entry (the song tree and the song operations' notices); destroying it takes that out.
#pragma once

class QWidget;

namespace qv2 {

class TBrowserForm;

void MakeBrowser(QWidget* mainWindow);
void DestroyBrowser();

// The browser while it exists, else nullptr.
TBrowserForm* Browser();

} // namespace qv2
