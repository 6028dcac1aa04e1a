# Run by cpack (CPACK_PRE_BUILD_SCRIPTS) once it has installed the files into
# its staging folder, before it packs them. For the Debian package: the
# command goes where Debian keeps a game's command, /usr/games (its launcher
# made for that folder), and the package's changelog goes beside the licence,
# compressed as Debian's policy wants (gzip -9n: no name or time stamp), with
# lintian's overrides for what does not apply to a package built from the
# source (lintian-overrides says why).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
if(NOT EXISTS "${root}/${CPACK_ZUNEKO_BINDIR}/zuneko")
  message(FATAL_ERROR "the staging folder ${root} has no ${CPACK_ZUNEKO_BINDIR}/zuneko")
endif()
file(REMOVE "${root}/${CPACK_ZUNEKO_BINDIR}/zuneko")
file(GLOB left "${root}/${CPACK_ZUNEKO_BINDIR}/*")
if(NOT left)
  file(REMOVE_RECURSE "${root}/${CPACK_ZUNEKO_BINDIR}")
endif()
file(COPY "${CPACK_ZUNEKO_PACKAGE_LAUNCHER}" DESTINATION "${root}/${CPACK_ZUNEKO_PACKAGE_COMMAND_DIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

file(MAKE_DIRECTORY "${CPACK_ZUNEKO_WORK}")
set(changelog "${CPACK_ZUNEKO_WORK}/changelog.Debian")
file(REMOVE "${changelog}.gz")
file(COPY_FILE "${CPACK_ZUNEKO_CHANGELOG}" "${changelog}")
execute_process(COMMAND gzip -9n "${changelog}" RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip could not compress the changelog: ${failed}")
endif()
file(COPY "${changelog}.gz" DESTINATION "${root}/${CPACK_ZUNEKO_DOCDIR}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(COPY "${CPACK_ZUNEKO_LINTIAN_OVERRIDES}" DESTINATION "${root}/share/lintian/overrides"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
file(RENAME "${root}/share/lintian/overrides/lintian-overrides" "${root}/share/lintian/overrides/zuneko")
