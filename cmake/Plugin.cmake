# The plug-in, one static library per layer (docs/ARCHITECTURE.md), bottom first:
#   base -> signalling -> core -> entries, logic, window, screenshare, documents -> module.
# A layer only includes the layers under it (scripts/check-layers); module/ names every class
# and fills the seams the lower layers declare, so the layers link as one group.
set(FOLIO_LAYERS base signalling core entries logic window screenshare documents module)
set(FOLIO_PLATFORM_LIBS folio_com folio_win folio_hearth folio_quillon folio_calyx folio_keelson folio_vovido
    folio_zk folio_tiller folio_office folio_pictor PkgConfig::JSONCPP ZLIB::ZLIB)

set(FOLIO_LAYER_TARGETS)
foreach(layer IN LISTS FOLIO_LAYERS)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${layer}/*.cpp ${CMAKE_SOURCE_DIR}/${layer}/*.h)
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    continue()
  endif()
  add_library(folio_${layer} STATIC ${sources})
  target_include_directories(folio_${layer} PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/include)
  # Only what is marked FOLIO_EXPORT leaves libfolio.so, as a DLL's export table. Without
  # GNU-unique symbols dlclose really unloads it, running its static destructors, as
  # FreeLibrary does.
  target_compile_options(folio_${layer} PRIVATE -fvisibility=hidden -fvisibility-inlines-hidden
                         $<$<CXX_COMPILER_ID:GNU>:-fno-gnu-unique>)
  target_link_libraries(folio_${layer} PUBLIC ${FOLIO_PLATFORM_LIBS})
  list(APPEND FOLIO_LAYER_TARGETS folio_${layer})
endforeach()

# What the tests and the host link: every layer, rescanned until the seams are filled.
add_library(folio_plugin INTERFACE)
target_link_libraries(folio_plugin INTERFACE "$<LINK_GROUP:RESCAN,${FOLIO_LAYER_TARGETS}>")

add_library(folio SHARED ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
foreach(target IN LISTS FOLIO_LAYER_TARGETS)
  target_link_libraries(folio PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}>")
endforeach()
if(NOT FOLIO_FUZZ)  # clang's sanitizer runtimes leave their symbols to the executable
  target_link_options(folio PRIVATE -Wl,--no-undefined)
endif()

# The jobs read addresses with libcurl's URL parser, as the HTTP client does.
find_package(CURL REQUIRED)
target_link_libraries(folio_signalling PRIVATE CURL::libcurl)
