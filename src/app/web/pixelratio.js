// SDL sizes the canvas's drawing buffer by the device's pixel ratio; the
// page caps it (pre.js, kestu.pixelRatio) so a high-density phone does not
// pay for pixels nobody sees.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var kestu = Module['kestu'];
    return kestu && kestu.pixelRatio ? kestu.pixelRatio() : (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1;
  }
});
