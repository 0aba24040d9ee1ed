# NEWS.md's version, date and Debian changelog, on releases of two items and of one, and
# the headings and lines that stop the build.
#   cmake -DWORK=<directory> -P news_test.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)

# With CASE set: one reading of the NEWS.md in WORK, which fails or not (see below).
if(DEFINED CASE)
  cst_latest_release(${WORK}/${CASE}.md version date)
  cst_debian_changelog(${WORK}/${CASE}.md pkg "A Maintainer <a@example.org>" changelog)
  return()
endif()

file(WRITE ${WORK}/NEWS.md [[
# News

What changes.

## 1.1.0 (2026-01-31)

- First item,
  continued; with a semicolon.
- Second item.

## 1.0.0 (2025-12-01)

- The first release.
]])
cst_latest_release(${WORK}/NEWS.md version date)
if(NOT version STREQUAL "1.1.0" OR NOT date STREQUAL "2026-01-31")
  message(FATAL_ERROR "the latest release is ${version} of ${date}, not 1.1.0 of 2026-01-31")
endif()
cst_debian_changelog(${WORK}/NEWS.md pkg "A Maintainer <a@example.org>" changelog)
set(expected [[
pkg (1.1.0) unstable; urgency=medium

  * First item,
    continued; with a semicolon.
  * Second item.

 -- A Maintainer <a@example.org>  Sat, 31 Jan 2026 00:00:00 +0000

pkg (1.0.0) unstable; urgency=medium

  * The first release.

 -- A Maintainer <a@example.org>  Mon, 01 Dec 2025 00:00:00 +0000
]])
if(NOT changelog STREQUAL expected)
  message(FATAL_ERROR "the changelog is\n${changelog}\nnot\n${expected}")
endif()

# A maintainer's signature past 80 columns is no item that is too long.
string(REPEAT "m" 70 long_name)
cst_debian_changelog(${WORK}/NEWS.md pkg "${long_name} <a@example.org>" changelog)

# A first heading without its date, and an item that the changelog's indent would take
# past 80 columns, stop the build with a message that names the fault.
string(REPEAT "x" 77 long_line)
set(faults
  "undated|## 1.2.0\n\n- Item.\n|is \"## 1.2.0\", not"
  "long|## 1.2.0 (2026-02-01)\n\n- ${long_line}\n|a line longer than 80 columns")
foreach(fault IN LISTS faults)
  string(REPLACE "|" ";" fault "${fault}")
  list(GET fault 0 name)
  list(GET fault 1 text)
  list(GET fault 2 message)
  file(WRITE ${WORK}/${name}.md "# News\n\n${text}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DWORK=${WORK} -DCASE=${name} -P ${CMAKE_CURRENT_LIST_FILE}
    RESULT_VARIABLE failed ERROR_VARIABLE error)
  string(REGEX REPLACE "[ \n]+" " " error "${error}")  # CMake wraps its messages
  if(NOT failed OR NOT error MATCHES "${message}")
    message(FATAL_ERROR "NEWS.md ${name}: ${failed}, ${error}")
  endif()
endforeach()
