#include "ui/version_info.h"

#include <algorithm>

namespace sondral {
namespace {

// One node of the block: length, value length, type (1: text), a UTF-16 key, the value, then child nodes,
// each part starting on a 4-byte boundary of the block. Within the block: begin <= valueBegin <= valueEnd <=
// childrenBegin <= end <= the block's size, whatever its lengths say.
struct Node {
  std::size_t begin, end;  // the node's bytes
  std::u16string key;
  std::size_t valueBegin, valueEnd;
  std::size_t childrenBegin;
};

// Every read goes through here: a word that does not lie wholly inside the block reads as 0, which ends a key or a
// text, and no signature is 0.
std::uint16_t Word(std::span<const std::uint8_t> block, std::size_t at) {
  if (at >= block.size() || block.size() - at < 2) return 0;
  return static_cast<std::uint16_t>(block[at] | block[at + 1] << 8);
}

std::size_t Aligned(std::size_t at) { return (at + 3) & ~std::size_t{3}; }

std::optional<Node> ReadNode(std::span<const std::uint8_t> block, std::size_t at, std::size_t limit) {
  if (at + 6 > limit) return std::nullopt;
  const std::size_t length = Word(block, at);
  const std::size_t valueLength = Word(block, at + 2);
  const bool text = Word(block, at + 4) == 1;
  if (length < 6 || at + length > limit) return std::nullopt;
  Node node{at, at + length, {}, 0, 0, 0};
  std::size_t cursor = at + 6;
  for (; cursor + 1 < node.end; cursor += 2) {
    const char16_t c = static_cast<char16_t>(Word(block, cursor));
    if (c == 0) break;
    node.key.push_back(c);
  }
  // A key that runs to the node's end (no terminator, or no room for one) leaves an empty value, not one that
  // starts past the node.
  node.valueBegin = std::min(node.end, Aligned(cursor + 2));
  node.valueEnd = std::min(node.end, node.valueBegin + (text ? valueLength * 2 : valueLength));
  node.childrenBegin = std::min(node.end, Aligned(node.valueEnd));
  return node;
}

std::optional<std::string> FindString(std::span<const std::uint8_t> block, const Node& parent,
                                      const std::u16string& key, int depth) {
  for (std::size_t at = parent.childrenBegin; at < parent.end;) {
    const std::optional<Node> child = ReadNode(block, at, parent.end);
    if (!child) return std::nullopt;
    if (depth == 2 && child->key == key) {
      std::string value;
      for (std::size_t i = child->valueBegin; i + 1 < child->valueEnd; i += 2) {
        const std::uint16_t c = Word(block, i);
        if (c == 0) break;
        value.push_back(c < 0x80 ? static_cast<char>(c) : '?');
      }
      return value;
    }
    if (depth < 2 && (depth == 1 || child->key == u"StringFileInfo")) {
      if (std::optional<std::string> found = FindString(block, *child, key, depth + 1)) return found;
    }
    at = Aligned(child->end);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> VersionString(std::span<const std::uint8_t> block, std::string_view key) {
  const std::optional<Node> root = ReadNode(block, 0, block.size());
  if (!root) return std::nullopt;
  return FindString(block, *root, std::u16string(key.begin(), key.end()), 0);
}

std::optional<std::string> FixedFileVersion(std::span<const std::uint8_t> block) {
  const std::optional<Node> root = ReadNode(block, 0, block.size());
  if (!root || root->valueEnd - root->valueBegin < 16) return std::nullopt;
  const auto dword = [&](std::size_t at) {
    return static_cast<std::uint32_t>(Word(block, at)) | static_cast<std::uint32_t>(Word(block, at + 2)) << 16;
  };
  if (dword(root->valueBegin) != 0xFEEF04BD) return std::nullopt;
  const std::uint32_t ms = dword(root->valueBegin + 8);
  const std::uint32_t ls = dword(root->valueBegin + 12);
  return std::to_string(ms >> 16) + "." + std::to_string(ms & 0xFFFF) + "." + std::to_string(ls >> 16) + "." +
         std::to_string(ls & 0xFFFF);
}

}  // namespace sondral
