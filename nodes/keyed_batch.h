#pragma once
// A batch of items ordered by a float key, for grouping draws by a sort key.
#include <cstdint>
#include <utility>
#include <vector>

struct KeyedBatch {
  struct Item {
    float key = 0.0f;
    std::uint32_t index = 0;
  };

  // Room for `count` items is reserved.
  KeyedBatch(std::pair<std::int32_t, std::int32_t> batchId, std::uint32_t count);

  // Ascending by key; NaN keys first.
  void Sort();

  std::uint32_t count;
  std::int32_t drawn = 0;
  bool enabled = true;
  bool dirty = true;
  std::pair<std::int32_t, std::int32_t> id;
  std::vector<Item> items;
};
