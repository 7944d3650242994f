#pragma once
// The controls' property writers do nothing when the new value equals the stored one.
namespace sondral {

// Stores `value` in `field` when it differs; true when it did, so the writer goes on to repaint or rebuild.
template <typename T>
[[nodiscard]] bool Assign(T& field, const T& value) {
  if (field == value) return false;
  field = value;
  return true;
}

}  // namespace sondral
