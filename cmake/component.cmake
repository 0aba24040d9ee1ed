# One component per folder: a library of its sources, a test program of its
# *_test.cpp files beside them (when BUILD_TESTING is on), and optionally the program
# built from main.cpp, installed into bin/ or DESTINATION. A folder that is a part of the
# component of the folder around it (PART_OF) adds its sources and tests to that one's.
# Every test program links test_support, the tests' shared layer (testing/).
# A file named *_windows.cpp (or *_windows_test.cpp) is built only for Windows, one named
# *_posix.cpp (or *_posix_test.cpp) everywhere else.
#   cst_component(NAME <name> [PROGRAM <program> [DESTINATION <directory>]] [DEPENDS <libraries>...])
#   cst_component(PART_OF <name>)
if(WIN32)
  set(cst_other_platform posix)
else()
  set(cst_other_platform windows)
endif()

# The folder's sources and its tests, for this platform.
macro(cst_folder_sources)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_${cst_other_platform}(_test)?\\.cpp$")
  set(tests ${sources})
  list(FILTER tests INCLUDE REGEX "_test\\.cpp$")
  list(REMOVE_ITEM sources ${tests} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
endmacro()

function(cst_component)
  cmake_parse_arguments(ARG "" "NAME;PROGRAM;DESTINATION;PART_OF" "DEPENDS" ${ARGN})
  cst_folder_sources()
  if(ARG_PART_OF)
    target_sources(${ARG_PART_OF} PRIVATE ${sources})
    if(tests AND BUILD_TESTING)
      target_sources(${ARG_PART_OF}_tests PRIVATE ${tests})
    endif()
    return()
  endif()
  if(NOT ARG_DESTINATION)
    set(ARG_DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()

  if(sources)
    add_library(${ARG_NAME} STATIC ${sources})
    target_include_directories(${ARG_NAME} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} PUBLIC ${ARG_DEPENDS})
  else()
    add_library(${ARG_NAME} INTERFACE)
    target_include_directories(${ARG_NAME} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${ARG_NAME} INTERFACE ${ARG_DEPENDS})
  endif()

  if(ARG_PROGRAM AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
    add_executable(${ARG_PROGRAM} main.cpp)
    target_link_libraries(${ARG_PROGRAM} PRIVATE ${ARG_NAME})
    install(TARGETS ${ARG_PROGRAM} RUNTIME DESTINATION ${ARG_DESTINATION})
  endif()

  if(tests AND BUILD_TESTING)
    add_executable(${ARG_NAME}_tests ${tests})
    target_link_libraries(${ARG_NAME}_tests PRIVATE ${ARG_NAME} test_support GTest::gtest_main GTest::gmock)
    target_compile_definitions(${ARG_NAME}_tests PRIVATE ${CST_TEST_DEFINITIONS})
    gtest_discover_tests(${ARG_NAME}_tests DISCOVERY_TIMEOUT 60)
  endif()
endfunction()
