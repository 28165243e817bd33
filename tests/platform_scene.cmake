# The font builder lives in the asset generator's object library.
target_link_libraries(test_platform_scene PRIVATE kestu_assetgen_objs)
