# What `cmake --install` lays out, besides the two hosts.

include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/kvx)
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)

install(TARGETS kvx EXPORT kvx)
install(DIRECTORY include/kvx TYPE INCLUDE)
install(DIRECTORY ${PROJECT_BINARY_DIR}/fonts/ DESTINATION ${KVX_INSTALL_FONTDIR})
install(DIRECTORY data/licences TYPE DOC)

install(EXPORT kvx NAMESPACE kvx:: FILE kvx-targets.cmake DESTINATION ${package_dir})
configure_package_config_file(cmake/kvx-config.cmake.in kvx-config.cmake
  INSTALL_DESTINATION ${package_dir} PATH_VARS KVX_INSTALL_FONTDIR)
write_basic_package_version_file(kvx-config-version.cmake COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/kvx-config.cmake ${PROJECT_BINARY_DIR}/kvx-config-version.cmake
  DESTINATION ${package_dir})

# The prefix is found from the file itself, so that it holds for `cmake --install --prefix` too.
file(RELATIVE_PATH pkgconfig_to_prefix /${pkgconfig_dir} /)
get_target_property(library_name kvx OUTPUT_NAME)
configure_file(cmake/kvx.pc.in kvx.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/kvx.pc DESTINATION ${pkgconfig_dir})
