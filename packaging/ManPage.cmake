# Installs the man page, run by `cmake --install` and cpack at install time:
# packaging/zuneko.6.in with the version and the paths of this install's own
# prefix, compressed as Debian's policy wants (gzip -9n: no name or time
# stamp, so the same page gives the same bytes).
#
# Set before it is included: ZUNEKO_MAN_TEMPLATE, ZUNEKO_MAN_WORK (a folder of
# the build), ZUNEKO_VERSION, ZUNEKO_MAN_DATADIR and ZUNEKO_MAN_MANDIR (both
# relative to the prefix). CPack installs under a staging folder of its own:
# CPACK_PACKAGING_INSTALL_PREFIX is then the prefix the package will have.
if(DEFINED CPACK_PACKAGING_INSTALL_PREFIX)
  set(prefix "${CPACK_PACKAGING_INSTALL_PREFIX}")
else()
  set(prefix "${CMAKE_INSTALL_PREFIX}")
endif()
set(PROJECT_VERSION "${ZUNEKO_VERSION}")
set(ZUNEKO_INSTALLED_DATA "${prefix}/${ZUNEKO_MAN_DATADIR}")
file(MAKE_DIRECTORY "${ZUNEKO_MAN_WORK}")
configure_file("${ZUNEKO_MAN_TEMPLATE}" "${ZUNEKO_MAN_WORK}/zuneko.6" @ONLY)
file(REMOVE "${ZUNEKO_MAN_WORK}/zuneko.6.gz")
execute_process(COMMAND gzip -9n "${ZUNEKO_MAN_WORK}/zuneko.6" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the man page: ${failed}")
endif()
file(INSTALL "${ZUNEKO_MAN_WORK}/zuneko.6.gz" DESTINATION "${CMAKE_INSTALL_PREFIX}/${ZUNEKO_MAN_MANDIR}/man6")
