# The installed layout: where `cmake --install` puts the programs, their
# libraries and files, the checks of the configured paths and what the
# configuration says about them.

# _orv_within(<path> <folder> <out>): whether <path> is <folder> or below it.
function(_orv_within path folder out)
    string(REGEX REPLACE "/+$" "" folder "${folder}")
    string(FIND "${path}/" "${folder}/" at)
    if(at EQUAL 0)
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# orv_check_installed_programs(<library folder variable>)
# The programs find our shared libraries through the run path
# $ORIGIN/../lib/orvane-gui, installed as in the build tree (bin/ and
# lib/orvane-gui/), and the libraries are installed beside the main
# program's folder: <folder of ORV_INSTALLED_GUI_PATH>/../lib/orvane-gui,
# which goes into <library folder variable>. Every program's folder must
# reach that folder so. A configuration where one does not is refused here,
# before anything is built or removed, with what was set, the rule and what
# to set.
function(orv_check_installed_programs out)
    set(variables ORV_INSTALLED_GUI_PATH ORV_INSTALLED_AGENT_PATH ORV_INSTALLED_AUTH_PATH)
    set(names orvane-gui orvane-gui-agent orvane-auth)
    set(relative_ones "")
    foreach(variable IN LISTS variables)
        if(NOT IS_ABSOLUTE "${${variable}}")
            list(APPEND relative_ones "${variable}=${${variable}}")
        endif()
    endforeach()
    if(relative_ones)
        list(JOIN relative_ones ", " relative_ones)
        message(FATAL_ERROR "The programs are installed at absolute paths, where they start each other: "
                            "${relative_ones} is not one. Set it to an absolute path.")
    endif()
    get_filename_component(gui_folder "${ORV_INSTALLED_GUI_PATH}" DIRECTORY)
    get_filename_component(libraries "${gui_folder}/../lib/orvane-gui" ABSOLUTE)
    get_filename_component(top "${libraries}/../.." ABSOLUTE)
    set(listing "")
    set(wrong "")
    foreach(index RANGE 2)
        list(GET variables ${index} variable)
        list(GET names ${index} name)
        get_filename_component(folder "${${variable}}" DIRECTORY)
        get_filename_component(reached "${folder}/../lib/orvane-gui" ABSOLUTE)
        if("${${variable}}" STREQUAL "${ORV_SUITE_BIN_DIR}/${name}")
            set(how "the default")
        else()
            set(how "set for this build")
        endif()
        string(APPEND listing "\n  ${variable}=${${variable}} (${how})")
        if(NOT reached STREQUAL libraries)
            string(APPEND listing ": from ${folder}, ../lib/orvane-gui is ${reached}")
            list(APPEND wrong ${variable})
        endif()
    endforeach()
    if(wrong)
        list(JOIN wrong " and " wrong)
        message(FATAL_ERROR
            "The programs' install paths do not fit together:${listing}\n"
            "Our libraries are installed in ${libraries}, beside the folder of orvane-gui, and every program "
            "finds them through its run path $ORIGIN/../lib/orvane-gui: each program's folder must be a "
            "folder of ${top} (such as ${gui_folder}), from which ../lib/orvane-gui is ${libraries}. "
            "Set ${wrong} to paths in such folders, or ORV_INSTALLED_GUI_PATH to one beside the others "
            "(by default all three are in ${ORV_SUITE_BIN_DIR}).")
    endif()
    set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# orv_tell_install_paths()
# Says at configure time what a packager or a user would otherwise find out
# from the installed files: that the install paths are fixed whatever the
# prefix, and that programs installed into a build tree (a test or demo
# build) are installed there.
function(orv_tell_install_paths)
    set(programs "${ORV_INSTALLED_GUI_PATH}" "${ORV_INSTALLED_AGENT_PATH}" "${ORV_INSTALLED_AUTH_PATH}")
    if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
        list(JOIN programs ", " listed)
        message(NOTICE "CMAKE_INSTALL_PREFIX (${CMAKE_INSTALL_PREFIX}) moves nothing: the install paths are fixed, "
                       "${listed} (ORV_INSTALLED_*_PATH), ${ORV_SUITE_BIN_DIR}/qtprobe, the libraries in "
                       "${ORV_INSTALLED_LIB_DIR}, the programs' files in ${ORV_INSTALLED_DATA_DIR}.")
    endif()
    # A build tree: this one, the source tree (which holds the scripts'
    # build folders), or any folder with a CMake cache.
    set(in_a_tree "")
    foreach(program IN LISTS programs)
        get_filename_component(folder "${program}" DIRECTORY)
        _orv_within("${folder}" "${CMAKE_BINARY_DIR}" inside)
        if(NOT inside)
            _orv_within("${folder}" "${PROJECT_SOURCE_DIR}" inside)
        endif()
        while(NOT inside AND NOT folder STREQUAL "/")
            if(EXISTS "${folder}/CMakeCache.txt")
                set(inside TRUE)
            endif()
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
        if(inside)
            list(APPEND in_a_tree "${program}")
        endif()
    endforeach()
    if(in_a_tree)
        list(JOIN in_a_tree ", " in_a_tree)
        message(NOTICE "The programs' installed paths are in a build tree (${in_a_tree}): the programs start each "
                       "other there, and `cmake --install` installs them there. That is for a test or demo build; "
                       "for an installed layout use a build folder of its own with the default paths (in "
                       "${ORV_SUITE_BIN_DIR}), or set ORV_INSTALLED_GUI_PATH, ORV_INSTALLED_AGENT_PATH and "
                       "ORV_INSTALLED_AUTH_PATH.")
    endif()
endfunction()

# orv_install_folders_begin(<folder>...)
# orv_install_folders_end()
# Around the install rules. CMake makes an install's folders with the
# installer's umask (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS only
# narrows that): under umask 077 the programs' folders would be 0700 and no
# user could start them. Before its first file the install notes which of
# the <folder>s and the folders above them are not there yet (the DESTDIR
# root among them); once every file is in place it sets those, and only
# those, to 0755. A folder that was there before (/opt, a packager's stage)
# keeps its mode.
function(orv_install_folders_begin)
    set(folders "")
    foreach(folder IN LISTS ARGN)
        get_filename_component(folder "${folder}" ABSOLUTE)
        while(NOT folder STREQUAL "/" AND NOT folder IN_LIST folders)
            list(APPEND folders "${folder}")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
    endforeach()
    list(SORT folders)
    set(quoted "")
    foreach(folder IN LISTS folders)
        string(APPEND quoted " \"${folder}\"")
    endforeach()
    install(CODE "
if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
    message(STATUS \"The install paths are fixed: the prefix \${CMAKE_INSTALL_PREFIX} moves nothing\")
endif()
set(orv_made_folders \"\")
if(NOT \"\$ENV{DESTDIR}\" STREQUAL \"\" AND NOT IS_DIRECTORY \"\$ENV{DESTDIR}\")
    list(APPEND orv_made_folders \"\$ENV{DESTDIR}\")
endif()
foreach(folder IN ITEMS${quoted})
    if(NOT IS_DIRECTORY \"\$ENV{DESTDIR}\${folder}\")
        list(APPEND orv_made_folders \"\$ENV{DESTDIR}\${folder}\")
    endif()
endforeach()")
endfunction()

function(orv_install_folders_end)
    install(CODE "
if(orv_made_folders)
    execute_process(COMMAND chmod 0755 -- \${orv_made_folders} RESULT_VARIABLE orv_status)
    if(NOT orv_status EQUAL 0)
        message(FATAL_ERROR \"Could not set the folders this install made to 0755: \${orv_made_folders}\")
    endif()
    list(JOIN orv_made_folders \", \" orv_made_folders)
    message(STATUS \"Set to 0755, the folders this install made: \${orv_made_folders}\")
endif()")
endfunction()

# orv_remove_old_layout_libraries()
# A tree built before our libraries moved to lib/orvane-gui/ left them in
# <build>/lib: nothing loads them any more, and they keep the run path they
# were built with. Only our own names (liborvane_*) go, only from the
# build's own lib/ (never through a link to another folder), and it says
# which.
function(orv_remove_old_layout_libraries)
    set(folder "${CMAKE_BINARY_DIR}/lib")
    if(IS_SYMLINK "${folder}" OR NOT IS_DIRECTORY "${folder}")
        return()
    endif()
    file(GLOB old LIST_DIRECTORIES false "${folder}/liborvane_*.so" "${folder}/liborvane_*.so.*")
    if(NOT old)
        return()
    endif()
    file(REMOVE ${old})
    set(names "")
    foreach(path IN LISTS old)
        get_filename_component(name "${path}" NAME)
        list(APPEND names "${name}")
    endforeach()
    list(SORT names)
    list(JOIN names ", " names)
    message(STATUS "Removed our libraries of the old layout from ${folder}: ${names}")
endfunction()

# _orv_run_time_libraries(<target> <out>)
# The shared libraries of this project that <target> loads when it runs:
# those it links and, through them, every one they link in turn.
function(_orv_run_time_libraries target out)
    set(seen "")
    set(found "")
    get_target_property(queue ${target} LINK_LIBRARIES)
    while(queue)
        list(POP_FRONT queue lib)
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" lib "${lib}")
        if(NOT lib OR lib IN_LIST seen OR NOT TARGET ${lib})
            continue()
        endif()
        list(APPEND seen ${lib})
        get_target_property(imported ${lib} IMPORTED)
        if(imported)
            continue()
        endif()
        get_target_property(type ${lib} TYPE)
        if(type STREQUAL "SHARED_LIBRARY")
            list(APPEND found ${lib})
        endif()
        if(NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(more ${lib} LINK_LIBRARIES)
        else()
            get_target_property(more ${lib} INTERFACE_LINK_LIBRARIES)
        endif()
        if(more)
            list(APPEND queue ${more})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# orv_install_program(<target> <path>)
# Installs the program as <path>, where the programs are built to find it
# (ORV_INSTALLED_*_PATH), with the shared libraries of ours that it loads in
# ORV_INSTALLED_LIB_DIR. The installed program finds them through a run path
# relative to its own folder ($ORIGIN), and nothing of the build tree is in
# it. The program and those libraries are built with the run path they are
# installed with: the build tree lays its libraries out as installed
# (CMAKE_LIBRARY_OUTPUT_DIRECTORY). A run path that CMake rewrites on
# install would carry the room it leaves for that in the build tree, an
# empty entry, which the loader reads as the current folder. Programs with a
# run path of their own (qtprobe) build with it and keep it. Installed with
# install(TARGETS), which strips the files with `cmake --install --strip`;
# under another name, renamed after it.
function(orv_install_program target path)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${target} is to be installed as ${path}: an absolute path")
    endif()
    get_filename_component(directory "${path}" DIRECTORY)
    get_filename_component(name "${path}" NAME)
    _orv_run_time_libraries(${target} libraries)
    get_target_property(own ${target} INSTALL_RPATH)
    if(NOT own AND libraries)
        file(RELATIVE_PATH relative "${directory}" "${ORV_INSTALLED_LIB_DIR}")
        get_target_property(built_in ${target} RUNTIME_OUTPUT_DIRECTORY)
        get_filename_component(found_in "${built_in}/${relative}" ABSOLUTE)
        # (orv_check_installed_programs has checked the installed side.)
        if(NOT found_in STREQUAL CMAKE_LIBRARY_OUTPUT_DIRECTORY)
            message(FATAL_ERROR "${target} is built in ${built_in}, from where its run path $ORIGIN/${relative} "
                                "is not the build's library folder ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}: build it "
                                "in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
        endif()
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN/${relative}")
    endif()
    set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
    get_property(installed GLOBAL PROPERTY ORV_INSTALLED_LIBRARIES)
    foreach(library IN LISTS libraries)
        if(library IN_LIST installed)
            continue()
        endif()
        # Beside the libraries of ours that it loads itself.
        _orv_run_time_libraries(${library} its)
        if(its)
            set_target_properties(${library} PROPERTIES INSTALL_RPATH "$ORIGIN")
        endif()
        set_target_properties(${library} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
        install(TARGETS ${library} LIBRARY DESTINATION "${ORV_INSTALLED_LIB_DIR}")
        set_property(GLOBAL APPEND PROPERTY ORV_INSTALLED_LIBRARIES ${library})
    endforeach()
    install(TARGETS ${target} RUNTIME DESTINATION "${directory}")
    get_target_property(built ${target} OUTPUT_NAME)
    if(NOT built)
        set(built ${target})
    endif()
    if(NOT name STREQUAL built)
        install(CODE "file(RENAME \"\$ENV{DESTDIR}${directory}/${built}\" \"\$ENV{DESTDIR}${path}\")")
    endif()
endfunction()
