// Element access to sample data, which has no alignment (a block's data may start anywhere in a file
// buffer): every value goes through memcpy, which compiles to a plain load or store.
#pragma once

#include <cstddef>
#include <cstring>

namespace qv2 {

// The i-th value of type T (8- or 16-bit, little-endian as the machine) at p.
template <class T>
T LoadSampleValue(const void* p, std::size_t i) {
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + i * sizeof(T), sizeof(T));
    return v;
}

template <class T>
void StoreSampleValue(void* p, std::size_t i, T v) {
    std::memcpy(static_cast<unsigned char*>(p) + i * sizeof(T), &v, sizeof(T));
}

} // namespace qv2
