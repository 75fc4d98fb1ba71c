# Checks that a capture is a PNG file of the window's size: cmake -DFILE=... -P CheckCapture.cmake
if(NOT EXISTS "${FILE}")
  message(FATAL_ERROR "no capture was written to ${FILE}")
endif()
file(READ "${FILE}" signature OFFSET 0 LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${FILE} is not a PNG file (it starts ${signature})")
endif()
# The IHDR chunk: width and height, four bytes each, big-endian.
file(READ "${FILE}" size OFFSET 16 LIMIT 8 HEX)
if(NOT size STREQUAL "0000021c000003c0")
  message(FATAL_ERROR "${FILE} is not 540 x 960 (IHDR size bytes ${size})")
endif()
message(STATUS "${FILE}: a 540 x 960 PNG")
