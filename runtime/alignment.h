// How a text lies within its control or column: the static text's Alignment and the list
// view's column alignment share it.
#pragma once

#include <cstdint>

namespace rt {

enum class Alignment : uint8_t { Left, Center, Right, Justify };

}  // namespace rt
