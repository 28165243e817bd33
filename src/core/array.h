#pragma once
#include <cstdint>

// An owned array sized as a whole. Resizing drops the old elements.
template <class T>
class Array {
public:
    T* data = nullptr;
    int32_t count = 0;

    Array() = default;
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    virtual ~Array() { delete[] data; }

    // Frees the old elements and allocates n new ones (none for n <= 0).
    void setsize(int32_t n) {
        delete[] data;
        data = nullptr;
        count = 0;
        if (n > 0) {
            data = new T[n]();
            count = n;
        }
    }

    T& operator[](int32_t i) { return data[i]; }
    const T& operator[](int32_t i) const { return data[i]; }
};
