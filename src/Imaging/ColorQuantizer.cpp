/*
 * Builds and reduces the octree. NewNode puts each inner node at the head of its level's reducible
 * list, so Reduce merges the inner node created last at the deepest level that has one. It adds
 * the children's counts and sums to that node and makes it a leaf. Colors walks the leaves and
 * averages their sums.
 */
#include "Imaging/ColorQuantizer.h"

#include "System/Errors.h"

namespace zarno {

namespace {

void CollectColors(const TOctreeNode& node, std::vector<uint32_t>& colors) {
  if (node.Leaf) {
    if (node.PixelCount == 0) {
      // A leaf with no pixels yields black instead of dividing by zero.
      colors.push_back(0);
    } else {
      colors.push_back(uint32_t(node.Red / node.PixelCount) << 16 | uint32_t(node.Green / node.PixelCount) << 8 |
                       uint32_t(node.Blue / node.PixelCount));
    }
    return;
  }
  for (const auto& child : node.Children)
    if (child) CollectColors(*child, colors);
}

}  // namespace

TColorQuantizer::TColorQuantizer(int32_t maxColors, int32_t colorBits) : maxColors_(maxColors), colorBits_(colorBits) {
  // "ColorBits must be 8 or less"
  if (colorBits < 1 || colorBits > 8) throw AssertionFailure("LiteDith", __LINE__);
}

std::unique_ptr<TOctreeNode> TColorQuantizer::NewNode(int32_t level) {
  auto node = std::make_unique<TOctreeNode>();
  if (level == colorBits_) {
    node->Leaf = true;
    ++leafCount_;
  } else {
    // Only inner nodes are listed; leaves are counted instead.
    node->NextReducible = reducible_[size_t(level)];
    reducible_[size_t(level)] = node.get();
  }
  return node;
}

void TColorQuantizer::AddColor(uint8_t red, uint8_t green, uint8_t blue) {
  if (!root_) root_ = NewNode(0);
  TOctreeNode* node = root_.get();
  for (int32_t level = 0; !node->Leaf; ++level) {
    int shift = 7 - level;
    // At level 0 the shift is 7, so red 0x80, green 0x00 and blue 0xFF give child 4 | 0 | 1 = 5.
    int index = (red >> shift & 1) << 2 | (green >> shift & 1) << 1 | (blue >> shift & 1);
    auto& child = node->Children[size_t(index)];
    if (!child) child = NewNode(level + 1);
    node = child.get();
  }
  ++node->PixelCount;
  node->Red += red;
  node->Green += green;
  node->Blue += blue;
  // Reduces until the leaves fit within maxColors or no inner node is left.
  while (leafCount_ > maxColors_ && Reduce()) {
  }
}

bool TColorQuantizer::Reduce() {
  int32_t level = colorBits_ - 1;
  while (level > 0 && !reducible_[size_t(level)]) --level;
  TOctreeNode* node = reducible_[size_t(level)];
  if (!node) return false;
  reducible_[size_t(level)] = node->NextReducible;
  int32_t children = 0;
  for (auto& child : node->Children) {
    if (!child) continue;
    node->PixelCount += child->PixelCount;
    node->Red += child->Red;
    node->Green += child->Green;
    node->Blue += child->Blue;
    child.reset();
    ++children;
  }
  node->Leaf = true;
  // Merging n children removes n leaves and adds one, so 3 children lower the count by 2.
  leafCount_ -= children - 1;
  return true;
}

std::vector<uint32_t> TColorQuantizer::Colors() const {
  std::vector<uint32_t> colors;
  if (root_) CollectColors(*root_, colors);
  return colors;
}

}  // namespace zarno
