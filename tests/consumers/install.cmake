# The consumers' shared install: a fresh copy into PREFIX, so a header removed from the source
# tree cannot linger there.   cmake -DBUILD_DIR=<trevolt build> -DPREFIX=<dir> -P install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                COMMAND_ERROR_IS_FATAL ANY)
