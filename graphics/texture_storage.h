#pragma once
// Where a texture named by an imported material lives.
enum class TextureStorage {
  None = 1,                     // no texture of the type at that index
  EmbeddedIndexCompressed = 2,  // "*N": embedded texture N holds compressed image-file bytes
  EmbeddedIndexRaw = 3,         // "*N": embedded texture N holds raw texels
  EmbeddedCompressed = 4,       // an embedded texture found by file name, compressed bytes
  EmbeddedRaw = 5,              // an embedded texture found by file name, raw texels
  Disk = 6,                     // a file on disk
};
