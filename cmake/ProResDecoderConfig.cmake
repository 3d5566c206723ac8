include(${CMAKE_CURRENT_LIST_DIR}/ProResDecoderTargets.cmake)
