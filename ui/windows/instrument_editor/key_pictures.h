// The instrument editor's key pictures (the options dialog's remote-key piano draws with them too): the
// plain keys on the left half, and on the right half the keys of the mapped notes, tinted with the key
// colours of the colour table.
#pragma once

#include "core/config_colors.h"
#include "ui/main/widgets/piano_view.h"

namespace qv2 {

// From 15 bits per pixel (ColorDepth): per 48-row half, rows 1..47 of the white keys (pixels 0..63)
// darkened towards key colour 6 and rows 1..27 of the black key (pixels 64..71) OR-ed with key colour 7.
// Below that, the plain keys inverted within the keys' areas.
PianoPictures BuildKeyPictures();
// The same with the white keys tinted by `whiteKeys` (colour 6) and the black keys by `blackKeys` (colour 7)
// (the options dialog's working colours).
PianoPictures BuildKeyPictures(TColor whiteKeys, TColor blackKeys);

} // namespace qv2
