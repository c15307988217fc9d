#pragma once
#include "platform/Twips.h"

// Design sizes in twips shared by the window's parts.
namespace zorva::design {

inline constexpr int kRow = 285;     // value labels and the name labels beside them
inline constexpr int kCaption = 240; // captions of the editors and of the voltage values
inline constexpr int kBox = 330;     // text boxes
inline constexpr int kCheck = 255;   // check boxes, option buttons, legend labels
inline constexpr int kButton = 375;
inline constexpr int kSpinner = 255; // width of an up-down control

} // namespace zorva::design
