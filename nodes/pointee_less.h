#pragma once
// Orders screen elements held by shared pointers by the elements' own ordering,
// for sorting a view's element list.
#include <memory>

#include "nodes/i_screen_element.h"

inline bool PointeeLess(const std::shared_ptr<IScreenElement>& first, const std::shared_ptr<IScreenElement>& second) {
  return *first < *second;
}
