#pragma once

#include "stage/base/geometry.h"

/// The portrait design space every position is given in; every platform's view and picture
/// is made to it.
constexpr stage::Size kDesignSize{768, 1024};
