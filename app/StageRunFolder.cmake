# cmake -DFROM=<assets> -DTO=<run folder> -P StageRunFolder.cmake
# Copies every file of FROM into TO, keeping sub-folders. The .ini files are
# the player's settings and rankings once the game has run: they are copied
# only when TO has none of that name.
file(GLOB_RECURSE files RELATIVE "${FROM}" "${FROM}/*")
foreach(name IN LISTS files)
  set(target "${TO}/${name}")
  get_filename_component(folder "${target}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  if(name MATCHES "\\.ini$")
    if(NOT EXISTS "${target}")
      file(COPY_FILE "${FROM}/${name}" "${target}")
    endif()
  else()
    file(COPY_FILE "${FROM}/${name}" "${target}" ONLY_IF_DIFFERENT)
  endif()
endforeach()
