# The library, its headers, a CMake package and a pkg-config module. The installed tree can be moved.
include(CMakePackageConfigHelpers)

install(TARGETS prores-decoder EXPORT ProResDecoder)
install(DIRECTORY include/prores TYPE INCLUDE)

set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/ProResDecoder)
install(EXPORT ProResDecoder NAMESPACE ProResDecoder:: FILE ProResDecoderTargets.cmake DESTINATION ${package_dir})
write_basic_package_version_file(ProResDecoderConfigVersion.cmake COMPATIBILITY SameMajorVersion)
install(FILES cmake/ProResDecoderConfig.cmake ${PROJECT_BINARY_DIR}/ProResDecoderConfigVersion.cmake
        DESTINATION ${package_dir})

cmake_path(RELATIVE_PATH CMAKE_INSTALL_FULL_INCLUDEDIR BASE_DIRECTORY ${CMAKE_INSTALL_FULL_LIBDIR}
           OUTPUT_VARIABLE includedir_from_libdir)
configure_file(cmake/prores-decoder.pc.in prores-decoder.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/prores-decoder.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
