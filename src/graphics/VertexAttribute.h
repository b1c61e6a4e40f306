#pragma once

#include <cstddef>

namespace halvorn::graphics {

class SimpleShader;

// A byte offset into the bound array buffer, in the pointer form GL takes it.
inline const void* bufferOffset(std::size_t offset) {
  return reinterpret_cast<const void*>(offset);
}

// Enables the attribute `name` of `shader` and points it at `components` floats every `stride`
// bytes from byte `offset` of the bound array buffer; an attribute the program lacks (its
// compiler may drop an unused one) is left alone.
void pointFloatAttribute(const SimpleShader& shader, const char* name, int components,
                         std::size_t stride, std::size_t offset);

}  // namespace halvorn::graphics
