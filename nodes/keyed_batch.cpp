#include "nodes/keyed_batch.h"

#include <algorithm>
#include <cmath>

KeyedBatch::KeyedBatch(std::pair<std::int32_t, std::int32_t> batchId, std::uint32_t itemCount)
    : count(itemCount), id(batchId) {
  items.reserve(itemCount);
}

void KeyedBatch::Sort() {
  // NaN keys go first: a plain less-than is no strict order with NaNs, and the sort would run off the ends.
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (std::isnan(a.key) || std::isnan(b.key)) return std::isnan(a.key) && !std::isnan(b.key);
    return a.key < b.key;
  });
}
