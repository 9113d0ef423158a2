# The release's version, set once (project(... VERSION) in the top CMakeLists.txt): the
# generated FiscalVersion.h gives it to fiscal-host --version and fiscal-config --version,
# and fiscal_version_resource() writes it into a Windows program's version resource.
set(FISCAL_VERSION_HEADER ${FISCAL_GEN_DIR}/FiscalVersion.h)
configure_file(${CMAKE_SOURCE_DIR}/res/FiscalVersion.h.in ${FISCAL_VERSION_HEADER} @ONLY)

# fiscal_version_resource(TARGET "Polish description" "English description")
# The file name is the target's output name; the texts are UTF-8.
function(fiscal_version_resource target description_pl description_en)
  if(NOT WIN32)
    return()
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    set(FISCAL_FILE_TYPE VFT_DLL)
    set(FISCAL_FILE_NAME ${target}.dll)
  else()
    set(FISCAL_FILE_TYPE VFT_APP)
    set(FISCAL_FILE_NAME ${target}.exe)
  endif()
  set(FISCAL_DESCRIPTION_PL "${description_pl}")
  set(FISCAL_DESCRIPTION_EN "${description_en}")
  set(FISCAL_INTERNAL_NAME ${target})
  set(rc ${FISCAL_GEN_DIR}/version-${target}.rc)
  configure_file(${CMAKE_SOURCE_DIR}/res/version.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
endfunction()
