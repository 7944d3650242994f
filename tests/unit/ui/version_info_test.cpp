/*
 * Checks how VersionString and FixedFileVersion read a VS_VERSIONINFO block. Block builds a whole
 * tree with NodeWriter: the root's binary value holds the fixed numbers, and a string table under
 * StringFileInfo holds the text values. The tests then cut, corrupt or overstate lengths in that
 * tree, and expect nullopt wherever the damaged bytes no longer hold what is asked for.
 */
#include "ui/version_info.h"

#include <gtest/gtest.h>

#include <vector>

namespace sondral {
namespace {

// Builds a VS_VERSIONINFO node as a resource compiler lays it out: header, UTF-16 key, padding, value, padding,
// children.
class NodeWriter {
 public:
  static std::vector<std::uint8_t> Node(const std::string& key, const std::vector<std::uint8_t>& value, bool text,
                                        const std::vector<std::vector<std::uint8_t>>& children) {
    // Six zero bytes are kept for the length, value length and type, which are filled in only
    // after the children have been appended.
    std::vector<std::uint8_t> node(6, 0);
    for (char c : key) Push16(node, static_cast<std::uint16_t>(c));
    Push16(node, 0);
    Pad(node);
    node.insert(node.end(), value.begin(), value.end());
    for (const auto& child : children) {
      Pad(node);
      node.insert(node.end(), child.begin(), child.end());
    }
    // The length covers everything from the header to the end of the last child, with no padding
    // after it.
    Set16(node, 0, static_cast<std::uint16_t>(node.size()));
    Set16(node, 2, static_cast<std::uint16_t>(text ? value.size() / 2 : value.size()));
    Set16(node, 4, text ? 1 : 0);
    return node;
  }
  static std::vector<std::uint8_t> Text(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    for (char c : text) Push16(bytes, static_cast<std::uint16_t>(c));
    Push16(bytes, 0);
    return bytes;
  }

 private:
  static void Push16(std::vector<std::uint8_t>& bytes, std::uint16_t value) {
    bytes.push_back(static_cast<std::uint8_t>(value));
    bytes.push_back(static_cast<std::uint8_t>(value >> 8));
  }
  static void Set16(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
  }
  // Pads with zeros to the next multiple of 4 bytes; this runs before the value and before each
  // child.
  static void Pad(std::vector<std::uint8_t>& bytes) {
    while (bytes.size() % 4) bytes.push_back(0);
  }
};

std::vector<std::uint8_t> FixedInfo(std::uint32_t ms, std::uint32_t ls) {
  std::vector<std::uint8_t> fixed(52, 0);
  // The first word is the signature that the damaged-block test flips; the third and fourth words
  // hold the file version, and the rest of the 52 bytes stay zero.
  const std::uint32_t words[] = {0xFEEF04BD, 0x00010000, ms, ls};
  for (int i = 0; i < 4; ++i) {
    for (int b = 0; b < 4; ++b)
      fixed[static_cast<std::size_t>(i * 4 + b)] = static_cast<std::uint8_t>(words[i] >> (8 * b));
  }
  return fixed;
}

std::vector<std::uint8_t> Block(const std::string& fileVersion) {
  using W = NodeWriter;
  const auto strings = W::Node(
      "040904E4", {}, true,
      {W::Node("CompanyName", W::Text("Velkram"), true, {}), W::Node("FileVersion", W::Text(fileVersion), true, {})});
  // Each version word packs two 16-bit parts, high first, so 0x00020003 and 0x00040005 read back
  // as 2.3.4.5.
  return W::Node("VS_VERSION_INFO", FixedInfo(0x00020003, 0x00040005), false,
                 {W::Node("StringFileInfo", {}, true, {strings}),
                  W::Node("VarFileInfo", {}, true, {W::Node("Translation", {9, 4, 0xE4, 4}, false, {})})});
}

TEST(VersionInfo, FindsTheFileVersionStringAndTheFixedNumbers) {
  const std::vector<std::uint8_t> block = Block("1.0.0.0");
  EXPECT_EQ(VersionString(block, "FileVersion"), std::optional<std::string>("1.0.0.0"));
  EXPECT_EQ(VersionString(block, "CompanyName"), std::optional<std::string>("Velkram"));
  EXPECT_EQ(VersionString(block, "ProductName"), std::nullopt);
  EXPECT_EQ(FixedFileVersion(block), std::optional<std::string>("2.3.4.5"));
}

TEST(VersionInfo, ADamagedBlockGivesNothingAndIsNeverReadPastItsEnd) {
  const std::vector<std::uint8_t> block = Block("1.0.0.0");
  // Steps of 7 cut the block at many unaligned lengths, each one short of the FileVersion node at
  // the block's end.
  for (std::size_t cut = 0; cut < block.size(); cut += 7) {
    const std::span<const std::uint8_t> truncated(block.data(), cut);
    EXPECT_EQ(VersionString(truncated, "FileVersion"), std::nullopt) << cut;
  }
  std::vector<std::uint8_t> noSignature = block;
  // The root's 6-byte header plus its 32-byte key, padded to 40 bytes, put the signature's first
  // byte at offset 40.
  noSignature[40] ^= 0xFF;
  EXPECT_EQ(FixedFileVersion(std::span(noSignature)), std::nullopt);
}

// Blocks whose lengths point past a node or past the block: each is read, if at all, only within its bytes (the
// vector holds exactly them, so the sanitizers see one byte more), and nothing is found in it.
TEST(VersionInfo, LengthsPointingPastTheEndAreNeverFollowed) {
  using W = NodeWriter;
  std::vector<std::uint8_t> shortValue = W::Node("VS_VERSION_INFO", FixedInfo(1, 2), false, {});
  shortValue.resize(shortValue.size() - 40);  // the fixed part cut after 12 of its bytes
  // The root now claims only its 52 remaining bytes, while its value length still asks for the
  // full 52-byte fixed part starting at offset 40.
  shortValue[0] = static_cast<std::uint8_t>(shortValue.size());
  std::vector<std::uint8_t> longText = Block("1.0.0.0");
  // FileVersion takes 6 header bytes, 24 of key, 2 of padding and 16 of value, hence 48; the +2
  // reaches its value length's low byte.
  longText[longText.size() - 48 + 2] = 0xFF;  // the last node, FileVersion (48 bytes): 255 characters of value
  std::vector<std::uint8_t> longChild = Block("1.0.0.0");
  // The 40 bytes before the fixed part plus its 52 bytes put the next node's length field at
  // offset 92, with no padding needed.
  longChild[92] = 0xFF;  // StringFileInfo, right after the root's fixed part, longer than the whole block
  longChild[93] = 0xFF;
  const struct {
    const char* name;
    std::vector<std::uint8_t> block;
    std::optional<std::string> fixed;
    std::optional<std::string> fileVersion;
  } cases[] = {
      {"header only: the key has no room", {6, 0, 0, 0, 0, 0}, std::nullopt, std::nullopt},
      {"key runs to the node's end", {8, 0, 16, 0, 0, 0, 'A', 0}, std::nullopt, std::nullopt},
      {"key of one unit runs to the block's end", {7, 0, 16, 0, 0, 0, 'A'}, std::nullopt, std::nullopt},
      {"value length past the node", shortValue, std::nullopt, std::nullopt},
      {"text value length past its node", longText, "2.3.4.5", "1.0.0.0"},
      {"child length past the block", longChild, "2.3.4.5", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FixedFileVersion(c.block), c.fixed);
    EXPECT_EQ(VersionString(c.block, "FileVersion"), c.fileVersion);
  }
}

}  // namespace
}  // namespace sondral
