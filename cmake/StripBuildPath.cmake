# cmake -DFILE=... -DPREFIX=... -P StripBuildPath.cmake: removes every PREFIX from FILE's text.
# The file packager names the packed files' bundle by its absolute path in the build; served
# pages have no business showing where they were built.
file(READ "${FILE}" text)
string(REPLACE "${PREFIX}" "" text "${text}")
file(WRITE "${FILE}" "${text}")
