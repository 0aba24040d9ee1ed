# NEWS.md, where the version is written: releases newest first, each a heading
# "## <version> (<YYYY-MM-DD>)" and its items, "- " lines continued by lines indented
# with two blanks.

# The version and the date of the latest release.
function(cst_latest_release news version_variable date_variable)
  file(STRINGS ${news} headings REGEX "^## ")
  list(POP_FRONT headings latest)
  if(NOT latest MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    message(FATAL_ERROR "${news}: the first release heading is \"${latest}\", not \"## <version> (<YYYY-MM-DD>)\"")
  endif()
  set(${version_variable} ${CMAKE_MATCH_1} PARENT_SCOPE)
  set(${date_variable} ${CMAKE_MATCH_2} PARENT_SCOPE)
endfunction()

# The releases as a Debian changelog of `package`: an entry for each, with its items,
# signed by `maintainer` at midnight UTC of its date.
function(cst_debian_changelog news package maintainer changelog_variable)
  file(READ ${news} text)
  string(FIND "${text}" "\n## " start)
  string(SUBSTRING "${text}" ${start} -1 text)
  set(changelog "")
  # Items within 80 columns; the signature is as long as the maintainer's address makes it.
  string(REPEAT "[^\n]" 81 too_long)  # CMake's expressions know no {81}
  while(text MATCHES "^\n## ([^ ]+) \\(([^)]+)\\)\n+")
    set(version ${CMAKE_MATCH_1})
    set(date ${CMAKE_MATCH_2})
    string(LENGTH "${CMAKE_MATCH_0}" heading_length)
    string(SUBSTRING "${text}" ${heading_length} -1 text)
    string(FIND "${text}" "\n## " end)
    string(SUBSTRING "${text}" 0 ${end} items)
    if(end EQUAL -1)
      set(text "")
    else()
      string(SUBSTRING "${text}" ${end} -1 text)
    endif()
    string(STRIP "${items}" items)
    string(REPLACE "\n  " "\n    " items "${items}")
    string(REGEX REPLACE "(^|\n)- " "\\1  * " items "${items}")
    if(items MATCHES "${too_long}")
      message(FATAL_ERROR "${news}: the changelog has a line longer than 80 columns: ${CMAKE_MATCH_0}")
    endif()
    execute_process(COMMAND date --utc --rfc-email --date=${date}
      OUTPUT_VARIABLE signed OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    string(APPEND changelog "${package} (${version}) unstable; urgency=medium\n\n${items}\n\n -- ${maintainer}  ${signed}\n\n")
  endwhile()
  if(NOT changelog)
    message(FATAL_ERROR "${news} holds no release heading \"## <version> (<YYYY-MM-DD>)\"")
  endif()
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  set(${changelog_variable} "${changelog}" PARENT_SCOPE)
endfunction()
