#pragma once
// The bytes of one of the program's own resources; they live as long as the program (nothing to free).
#include <windows.h>

#include <cstdint>
#include <span>

namespace sondral::win {

// Empty when the program has no such resource.
inline std::span<const std::uint8_t> ResourceBytes(int id, int type) {
  const HMODULE module = ::GetModuleHandleA(nullptr);
  const HRSRC found = ::FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(type));
  const HGLOBAL loaded = found ? ::LoadResource(module, found) : nullptr;
  const auto* bytes = loaded ? static_cast<const std::uint8_t*>(::LockResource(loaded)) : nullptr;
  if (!bytes) return {};
  return {bytes, ::SizeofResource(module, found)};
}

}  // namespace sondral::win
