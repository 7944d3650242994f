/*
 * Splits the trimmed command line at its first space or tab and accepts only a case-insensitive
 * "/view" as the first word; everything after it, trimmed, is the path.
 */
#include "app/command_line.h"

#include <cctype>

namespace sondral {
namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool IsViewSwitch(std::string_view word) {
  constexpr std::string_view view = "/view";
  if (word.size() != view.size()) return false;
  for (std::size_t i = 0; i < view.size(); ++i) {
    // Only the argument is lowered, so "/VIEW" matches while "/viewer" fails on length.
    if (std::tolower(static_cast<unsigned char>(word[i])) != view[i]) return false;
  }
  return true;
}

}  // namespace

CommandLine ParseCommandLine(std::string_view arguments) {
  CommandLine line;
  arguments = Trimmed(arguments);
  const std::size_t end = arguments.find_first_of(" \t");
  if (!IsViewSwitch(arguments.substr(0, end))) return line;
  line.view = true;
  std::string_view path = end == std::string_view::npos ? std::string_view() : Trimmed(arguments.substr(end));
  // '/view "C:\a b.wav" ' gives C:\a b.wav; a lone quote is too short to be stripped.
  if (path.size() >= 2 && path.front() == '"' && path.back() == '"') path = path.substr(1, path.size() - 2);
  line.viewPath = std::string(path);
  return line;
}

}  // namespace sondral
