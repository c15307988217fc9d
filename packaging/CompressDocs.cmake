# Run by CPack in its staging folder: manual pages and changelogs are shipped gzip-compressed,
# whichever install rule put them there.
file(GLOB_RECURSE docs
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man*/*.[1-9]"
     "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/*/changelog")
foreach(doc IN LISTS docs)
  execute_process(COMMAND gzip -9nf "${doc}" RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "cannot compress ${doc}")
  endif()
endforeach()
