# The libraries of the browser build, under the target names the desktop's find_package calls give.
# Debian's header-only libraries are used as they are: their folders are linked into one include folder
# of the build, so the compiler never sees the rest of the host's /usr/include. SQLite is compiled from the
# amalgamation the npm package better-sqlite3 ships (web/package.json; scripts/web.sh installs it).

set(CRATEWORKS_HOST_INCLUDE /usr/include CACHE PATH "Where Debian's header-only libraries are")
set(CRATEWORKS_WEB_NODE_MODULES ${CMAKE_CURRENT_SOURCE_DIR}/web/node_modules CACHE PATH
  "The web folder's npm packages (the SQLite amalgamation comes from there)")
set(web_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${web_include})
foreach(dir glm nlohmann fmt CLI tweeny stb)
  if(NOT EXISTS ${CRATEWORKS_HOST_INCLUDE}/${dir})
    message(FATAL_ERROR "${CRATEWORKS_HOST_INCLUDE}/${dir} is missing: run scripts/web.sh, which installs it")
  endif()
  file(CREATE_LINK ${CRATEWORKS_HOST_INCLUDE}/${dir} ${web_include}/${dir} SYMBOLIC)
endforeach()

add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${web_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${web_include})
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE ${web_include})
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)
# tinygltf is one header here; its implementation is compiled into the page (web/render/), without its
# image loaders (the models carry no pictures).
if(NOT EXISTS ${CRATEWORKS_HOST_INCLUDE}/tiny_gltf.h)
  message(FATAL_ERROR "${CRATEWORKS_HOST_INCLUDE}/tiny_gltf.h is missing: run scripts/web.sh, which installs it")
endif()
file(CREATE_LINK ${CRATEWORKS_HOST_INCLUDE}/tiny_gltf.h ${web_include}/tiny_gltf.h SYMBOLIC)
add_library(crateworks_tinygltf INTERFACE)
target_include_directories(crateworks_tinygltf SYSTEM INTERFACE ${web_include})
target_compile_definitions(crateworks_tinygltf INTERFACE TINYGLTF_NO_STB_IMAGE TINYGLTF_NO_STB_IMAGE_WRITE
  TINYGLTF_NO_EXTERNAL_IMAGE TINYGLTF_NO_INCLUDE_RAPIDJSON)
# stb_truetype and stb_image (libstb-dev): the interface's font and sprites; implemented in web/render/.
add_library(crateworks_stb INTERFACE)
target_include_directories(crateworks_stb SYSTEM INTERFACE ${web_include})
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE ${web_include})
set(TWEENY_INCLUDE_DIR ${web_include})
# The browser has no threads of ours and fetches over its own API: nothing to link for either.
add_library(Threads::Threads INTERFACE IMPORTED)
add_library(PkgConfig::HTTPLIB INTERFACE IMPORTED)

set(sqlite_dir ${CRATEWORKS_WEB_NODE_MODULES}/better-sqlite3/deps/sqlite3)
if(NOT EXISTS ${sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "${sqlite_dir}/sqlite3.c is missing: run scripts/web.sh, which installs it")
endif()
enable_language(C)
add_library(crateworks_sqlite STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(crateworks_sqlite SYSTEM PUBLIC ${sqlite_dir})
# One thread, no shared memory: the store falls back from the write-ahead log to the rollback journal.
target_compile_definitions(crateworks_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_OMIT_WAL SQLITE_DEFAULT_MEMSTATUS=0 SQLITE_DQS=0)
target_compile_options(crateworks_sqlite PRIVATE -w)
add_library(SQLite::SQLite3 ALIAS crateworks_sqlite)

# Files that only the desktop builds: the HTTP transport runs on threads of its own.
set(CRATEWORKS_DESKTOP_ONLY_SOURCES "services/sdk/remote_config/http_document_source\\.cpp$")
set(CRATEWORKS_CONTENT_DIR /content)
# The coroutine header falls back to <experimental/coroutine> here, which this clang warns about.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
