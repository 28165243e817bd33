# The sound checks. The mix test decodes and mixes with SDL_mixer itself,
# as the game's mixer backend does, so it reads the mixer's headers.
if(TARGET test_mix)
  target_link_libraries(test_mix PRIVATE SDL2::SDL2 PkgConfig::SDL2MIXER)
endif()

# A busy fight played offscreen through SDL's disk driver: the captured mix
# never reaches full scale and sits as loud as the menu.
add_test(NAME e2e_sound
  COMMAND ${CMAKE_COMMAND} -DEXE=$<TARGET_FILE:kestufight> -DPCMSTAT=$<TARGET_FILE:kestu_pcmstat>
          -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/sound
          -P ${CMAKE_CURRENT_SOURCE_DIR}/e2e/sound.cmake)
set_tests_properties(e2e_sound PROPERTIES
  LABELS e2e TIMEOUT 600 ENVIRONMENT "KESTU_ARCHIVE_PASSWORD=${KESTU_ARCHIVE_PASSWORD}")
