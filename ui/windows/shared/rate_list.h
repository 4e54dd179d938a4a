// The editable rate list of the sample editor and the recorder: the five rates as items, free text allowed
// (its digits are the rate), nothing inserted by typing.
#pragma once

class QComboBox;
class QWidget;

namespace qv2 {

QComboBox* MakeRateList(QWidget* parent);

} // namespace qv2
