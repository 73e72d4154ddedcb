#pragma once
// Octree colour quantizer: every pixel goes down the tree by the bits of its
// red, green and blue, most significant first; when there are more leaves
// than wanted, the deepest node added last has its children merged into it.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace zarno {

struct TOctreeNode {
  bool Leaf = false;
  uint32_t PixelCount = 0;
  // 64-bit so that a picture of many millions of pixels of one colour
  // still averages right.
  uint64_t Red = 0, Green = 0, Blue = 0;
  TOctreeNode* NextReducible = nullptr;
  std::array<std::unique_ptr<TOctreeNode>, 8> Children;
};

class TColorQuantizer {
 public:
  // colorBits outside 1..8 fails an assertion.
  TColorQuantizer(int32_t maxColors, int32_t colorBits);

  void AddColor(uint8_t red, uint8_t green, uint8_t blue);
  int32_t LeafCount() const { return leafCount_; }
  // The leaves' average colours (red << 16 | green << 8 | blue), depth first.
  std::vector<uint32_t> Colors() const;

 private:
  std::unique_ptr<TOctreeNode> NewNode(int32_t level);
  bool Reduce();

  std::unique_ptr<TOctreeNode> root_;
  int32_t leafCount_ = 0;
  std::array<TOctreeNode*, 8> reducible_{};
  int32_t maxColors_;
  int32_t colorBits_;
};

}  // namespace zarno
