#include "platform/gl/image.h"
#include <png.h>
#include <cstdio>
#include <cstring>
#include "platform/files/file_access.h"

namespace engine {

bool decodePng(const uint8_t* data, size_t size, Image& out, std::string* error) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!data || size == 0 || !png_image_begin_read_from_memory(&img, data, size)) {
        if (error) *error = img.message[0] ? img.message : "not a PNG image";
        png_image_free(&img);
        return false;
    }
    img.format = PNG_FORMAT_RGBA;
    if (img.width == 0 || img.height == 0 || img.width > 8192 || img.height > 8192) {
        if (error) *error = "unsupported PNG size";
        png_image_free(&img);
        return false;
    }
    out.width = int(img.width);
    out.height = int(img.height);
    out.rgba.assign(PNG_IMAGE_SIZE(img), 0);
    if (!png_image_finish_read(&img, nullptr, out.rgba.data(), 0, nullptr)) {
        if (error) *error = img.message;
        png_image_free(&img);
        out = Image();
        return false;
    }
    return true;
}

bool encodePng(const Image& in, std::vector<uint8_t>& out) {
    if (in.width <= 0 || in.height <= 0 || in.rgba.size() < size_t(in.width) * in.height * 4) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(in.width);
    img.height = png_uint_32(in.height);
    img.format = PNG_FORMAT_RGBA;
    // One compression pass into a buffer of the largest size libpng can
    // write; asking for the size first would compress the image twice.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(img);
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, in.rgba.data(), 0, nullptr)) return false;
    out.resize(size);
    return true;
}

bool writePngFile(const std::string& path, const Image& img, std::string* why) {
    std::vector<uint8_t> bytes;
    if (!encodePng(img, bytes)) {
        if (why) *why = "the picture cannot be encoded";
        return false;
    }
    std::string reason;
    // Through a new file renamed over the old one: a full disk leaves the old
    // picture (or none), never a truncated one.
    if (replaceFile(path, bytes.data(), bytes.size(), reason)) return true;
    if (why) *why = reason;
    return false;
}

}  // namespace engine
