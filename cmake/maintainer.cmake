# The package's maintainer, "Name <address>": `configured` (CST_PACKAGE_MAINTAINER given
# when the build was configured) or CST_PACKAGE_MAINTAINER in the environment, or else
# DEBFULLNAME and DEBEMAIL as dch takes them (DEBEMAIL may be "Name <address>", whose
# name DEBFULLNAME replaces). Without them it stops and names the variables to set:
# there is no made-up default.
function(cst_package_maintainer configured maintainer_variable)
  if(configured)
    set(maintainer "${configured}")
  elseif(DEFINED ENV{CST_PACKAGE_MAINTAINER})
    set(maintainer "$ENV{CST_PACKAGE_MAINTAINER}")
  elseif("$ENV{DEBEMAIL}" MATCHES "^(.*[^ ]) *<(.*)>$")
    set(maintainer "${CMAKE_MATCH_1} <${CMAKE_MATCH_2}>")
    if(DEFINED ENV{DEBFULLNAME})
      set(maintainer "$ENV{DEBFULLNAME} <${CMAKE_MATCH_2}>")
    endif()
  elseif(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    message(FATAL_ERROR "The package needs a maintainer: set CST_PACKAGE_MAINTAINER to \"Name <address>\", "
                        "or DEBFULLNAME and DEBEMAIL")
  endif()
  if(NOT maintainer MATCHES "^[^<>]*[^<> ] <[^<>@ ]+@[^<>@ ]+\\.[^<>@ ]+>$")
    message(FATAL_ERROR "The maintainer \"${maintainer}\" is not \"Name <address>\" with an address of a domain")
  endif()
  set(${maintainer_variable} "${maintainer}" PARENT_SCOPE)
endfunction()
