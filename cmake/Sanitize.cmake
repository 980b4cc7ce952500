# The sanitize build (preset "sanitize", scripts/test --sanitize, scripts/soak): every
# target with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer, the last with
# the out-of-range conversion of a decimal number to an integer, which "undefined" leaves
# out. Undefined behaviour stops the program, so it fails the test it happens in.
set(WATCHPOST_SANITIZERS address,undefined,float-cast-overflow)
add_compile_options(-fsanitize=${WATCHPOST_SANITIZERS} -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined,float-cast-overflow)
add_link_options(-fsanitize=${WATCHPOST_SANITIZERS})

# Every program keeps the libraries it opened at run time (the GL driver, X, D-Bus) to its
# end: see tests/sanitize/keep_libraries_loaded.c.
add_library(watchpost_keep_libraries_loaded INTERFACE)
target_sources(watchpost_keep_libraries_loaded INTERFACE
  $<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:${PROJECT_SOURCE_DIR}/tests/sanitize/keep_libraries_loaded.c>)
link_libraries(watchpost_keep_libraries_loaded)
