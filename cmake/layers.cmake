# Builds the folders of KAVLIN_LAYERS: each folder is the library kav_FOLDER
# (alias kavlin::FOLDER) of its sources, linked with the libraries of every
# layer below; each main_NAME.cc in it is the program NAME, linked with its
# folder's library. KAVLIN_LIBRARIES lists them all, highest first, for the
# tests and benchmarks.

function(kavlin_folder folder below)
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${folder}/*.cc)
  set(mains ${sources})
  list(FILTER sources EXCLUDE REGEX "/main_[a-z0-9_]+\\.cc$")
  list(FILTER mains INCLUDE REGEX "/main_[a-z0-9_]+\\.cc$")
  if(sources)
    add_library(kav_${folder} STATIC ${sources})
    target_include_directories(kav_${folder} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(kav_${folder} PUBLIC ${below})
  else()
    add_library(kav_${folder} INTERFACE)
    target_include_directories(kav_${folder} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(kav_${folder} INTERFACE ${below})
  endif()
  add_library(kavlin::${folder} ALIAS kav_${folder})
  foreach(main IN LISTS mains)
    string(REGEX REPLACE ".*/main_([a-z0-9_]+)\\.cc$" "\\1" program ${main})
    add_executable(${program} ${main})
    target_link_libraries(${program} PRIVATE kav_${folder})
    target_link_options(${program} PRIVATE ${KAVLIN_PROGRAM_LINK_OPTIONS})
  endforeach()
endfunction()

set(KAVLIN_LIBRARIES "")
foreach(layer IN LISTS KAVLIN_LAYERS)
  string(REPLACE " " ";" folders "${layer}")
  set(below ${KAVLIN_LIBRARIES})
  foreach(folder IN LISTS folders)
    kavlin_folder(${folder} "${below}")
    list(PREPEND KAVLIN_LIBRARIES kav_${folder})
  endforeach()
endforeach()

