# What the Windows build leaves out for now: the end-to-end tests, built only when asked
# for by name.
set(CST_WINDOWS_PENDING_TARGETS e2e_tests)

function(cst_leave_out_pending_targets)
  foreach(target IN LISTS CST_WINDOWS_PENDING_TARGETS)
    if(TARGET ${target})
      set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
  endforeach()
endfunction()
# The tests of what is left out are left out of the windows test preset as well.
