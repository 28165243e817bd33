# The warnings every target of the tree is built with; KESTU_WERROR (CI)
# makes them errors.
function(kestu_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-unused-parameter $<$<BOOL:${KESTU_WERROR}>:-Werror>)
endfunction()
