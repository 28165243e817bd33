# The sound checks. The mix test decodes and mixes with SDL_mixer itself,
# as the game's mixer backend does, so it reads the mixer's headers.
if(TARGET test_mix)
  target_link_libraries(test_mix PRIVATE SDL2::SDL2 PkgConfig::SDL2MIXER)
endif()

# A busy fight played offscreen through SDL's disk driver: the captured mix
# never reaches full scale and sits as loud as the menu.
kestu_e2e(e2e_sound sound.cmake -DPCMSTAT=$<TARGET_FILE:kestu_pcmstat> -DDIR=${CMAKE_CURRENT_BINARY_DIR}/e2e/sound)
