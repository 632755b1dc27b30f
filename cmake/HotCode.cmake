# The statically linked game binary is about 4.5 MB of code, and the kernel maps the 64 KiB around every page
# a run faults in, so code spread over the whole file made nearly all of it resident. With LLVM's linker the
# functions a launch runs (cmake/hot-symbols.txt, written by cmake/make-hot-symbols.sh) are laid out first
# and together; names the list has and the code no longer has are skipped. Without lld the GNU linker lays
# the code out as it comes, which only costs memory. Its warnings are silenced: the static C library warns
# about SQLite's extension loader (dlopen), which the game never uses; lld does not print those.
find_program(STACKFALL_LLD NAMES ld.lld)
set(STACKFALL_HOT_SYMBOLS ${CMAKE_CURRENT_LIST_DIR}/hot-symbols.txt)

function(stackfall_hot_code_first target)
  if(STACKFALL_LLD AND EXISTS ${STACKFALL_HOT_SYMBOLS})
    target_link_options(${target} PRIVATE -fuse-ld=lld -Wl,--symbol-ordering-file=${STACKFALL_HOT_SYMBOLS}
                        -Wl,--no-warn-symbol-ordering)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${STACKFALL_HOT_SYMBOLS})
  else()
    target_link_options(${target} PRIVATE -Wl,--no-warnings)
  endif()
endfunction()
