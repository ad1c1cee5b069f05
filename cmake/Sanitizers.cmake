# The sanitizer and fuzzing build. One option turns on AddressSanitizer and
# UndefinedBehaviorSanitizer for every target, stops at the first report,
# and gives every library libFuzzer's coverage instrumentation, so that the
# test suite and the fuzz targets (fuzz/) run on the same compiled code.
# The fuzz targets add libFuzzer's own main on top (fuzz/CMakeLists.txt).
#
# The flags are set with add_compile_options and add_link_options before
# any target is declared, so that they reach every library and program of
# the tree without naming one.

option(TESSARY_SANITIZE_AND_FUZZ
  "Build with AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer instrumentation (clang only), with the fuzz targets"
  OFF)

if(TESSARY_SANITIZE_AND_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "TESSARY_SANITIZE_AND_FUZZ needs clang (for example CXX=clang++-14); "
                        "libFuzzer is part of clang's runtime.")
  endif()
  set(TESSARY_SANITIZER_FLAGS
    -fsanitize=address,undefined
    # A report is a failure: the program stops at the first one instead of
    # going on with a corrupted state.
    -fno-sanitize-recover=all
    -fno-omit-frame-pointer)
  add_compile_options(${TESSARY_SANITIZER_FLAGS} -fsanitize=fuzzer-no-link)
  add_link_options(${TESSARY_SANITIZER_FLAGS})
  # Lets code that must behave differently under the sanitizers (none so
  # far) and the fuzz targets know which build they are in.
  add_compile_definitions(TESSARY_SANITIZE_AND_FUZZ=1)
endif()
