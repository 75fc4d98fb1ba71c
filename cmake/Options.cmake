# Warnings and sanitizers applied to every target of the project.
add_library(cattown_options INTERFACE)
target_compile_options(cattown_options INTERFACE -Wall -Wextra -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Woverloaded-virtual -Wnull-dereference -Wimplicit-fallthrough -Wextra-semi
  -Wsign-conversion)
if(CATTOWN_WERROR)
  target_compile_options(cattown_options INTERFACE -Werror)
endif()
target_include_directories(cattown_options INTERFACE ${PROJECT_SOURCE_DIR})
if(CATTOWN_SANITIZE)
  target_compile_options(cattown_options INTERFACE
    -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(cattown_options INTERFACE -fsanitize=address,undefined)
endif()
if(CATTOWN_SHIPPING)
  target_compile_definitions(cattown_options INTERFACE CATTOWN_SHIPPING)
endif()
