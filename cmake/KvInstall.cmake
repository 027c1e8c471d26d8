# Installation of the framework for other CMake projects:
#   cmake --install build --prefix /opt/orvana
#   find_package(Orvana REQUIRED)  (with CMAKE_PREFIX_PATH=/opt/orvana)
#   target_link_libraries(app PRIVATE Orvana::db Orvana::ui_messages_qt)
# Headers go to include/orvana/<folder>/, libraries to lib/, the package files to
# lib/cmake/Orvana/. The package finds the framework's own dependencies (Qt, nlohmann-json,
# fbclient) itself.
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

set(KV_INSTALL_INCLUDEDIR ${CMAKE_INSTALL_INCLUDEDIR}/orvana)
set(KV_INSTALL_CMAKEDIR ${CMAKE_INSTALL_LIBDIR}/cmake/Orvana)

# The library of the current folder and the headers of that folder (not of its sub-folders,
# which are libraries of their own).
function(kv_install_library name)
  target_include_directories(${name} PUBLIC $<INSTALL_INTERFACE:${KV_INSTALL_INCLUDEDIR}>)
  install(TARGETS ${name} EXPORT OrvanaTargets ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  install(FILES ${headers} DESTINATION ${KV_INSTALL_INCLUDEDIR}/${folder})
endfunction()

# Called once, at the end of the top-level list, when every library is known.
function(kv_install_package)
  install(EXPORT OrvanaTargets NAMESPACE Orvana:: DESTINATION ${KV_INSTALL_CMAKEDIR})
  configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/OrvanaConfig.cmake.in
    ${CMAKE_CURRENT_BINARY_DIR}/OrvanaConfig.cmake INSTALL_DESTINATION ${KV_INSTALL_CMAKEDIR})
  write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/OrvanaConfigVersion.cmake
    COMPATIBILITY SameMajorVersion)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/OrvanaConfig.cmake
                ${CMAKE_CURRENT_BINARY_DIR}/OrvanaConfigVersion.cmake
          DESTINATION ${KV_INSTALL_CMAKEDIR})
endfunction()
