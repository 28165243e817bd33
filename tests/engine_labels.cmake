# The font builder lives in the asset generator's object library.
target_link_libraries(test_engine_labels PRIVATE kestu_assetgen_objs)
