# The plug-in: a static library that the tests link, and libfolio.so built from all of it.
set(FOLIO_PLUGIN_DIRS core signalling entries logic window screenshare documents include)
set(FOLIO_PLUGIN_SOURCES)
foreach(dir IN LISTS FOLIO_PLUGIN_DIRS)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
  list(APPEND FOLIO_PLUGIN_SOURCES ${found})
endforeach()

if(NOT FOLIO_PLUGIN_SOURCES)
  set(FOLIO_PLUGIN_SOURCES ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
endif()
add_library(folio_plugin STATIC ${FOLIO_PLUGIN_SOURCES})
target_include_directories(folio_plugin PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include)
# Only what is marked FOLIO_EXPORT leaves libfolio.so, as a DLL's export table.
target_compile_options(folio_plugin PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden)
target_link_libraries(folio_plugin PUBLIC folio_com folio_win folio_hearth folio_quillon folio_calyx folio_keelson folio_vovido folio_zk folio_tiller
                      PkgConfig::JSONCPP ZLIB::ZLIB)

add_library(folio SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
target_link_libraries(folio PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,folio_plugin>")
if(NOT FOLIO_FUZZ)  # clang's sanitizer runtimes leave their symbols to the executable
  target_link_options(folio PRIVATE -Wl,--no-undefined)
endif()
