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
    # A value given with -D stays in the build folder's cache, refused or
    # not: the next configuration that does not give it again is refused
    # again. The refusal says how to clear it.
    set(set_ones "")
    foreach(index RANGE 2)
        list(GET variables ${index} variable)
        list(GET names ${index} name)
        if(NOT "${${variable}}" STREQUAL "${ORV_SUITE_BIN_DIR}/${name}")
            list(APPEND set_ones ${variable})
        endif()
    endforeach()
    set(clearing "")
    if(set_ones)
        set(options "")
        foreach(variable IN LISTS set_ones)
            string(APPEND options " -U ${variable}")
        endforeach()
        list(JOIN set_ones ", " kept)
        string(CONCAT clearing
            "\nWhat was set for this build (${kept}) is kept in its cache, ${CMAKE_BINARY_DIR}/CMakeCache.txt, and "
            "a configuration that does not set it again is refused the same way: set it again with "
            "-D<variable>=<path>, or go back to the default with `cmake${options} ${CMAKE_BINARY_DIR}`.")
    endif()
    set(relative_ones "")
    foreach(variable IN LISTS variables)
        if(NOT IS_ABSOLUTE "${${variable}}")
            list(APPEND relative_ones "${variable}=${${variable}}")
        endif()
    endforeach()
    if(relative_ones)
        list(JOIN relative_ones ", " relative_ones)
        message(FATAL_ERROR "The programs are installed at absolute paths, where they start each other: "
                            "${relative_ones} is not one. Set it to an absolute path.${clearing}")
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
            "(by default all three are in ${ORV_SUITE_BIN_DIR}).${clearing}")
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

# _orv_cmake_text(<value> <out>): <value> as a quoted argument of CMake
# code that an install runs, the same text whatever it holds.
function(_orv_cmake_text value out)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\"" "\\\"" value "${value}")
    string(REPLACE "\$" "\\\$" value "${value}")
    set(${out} "\"${value}\"" PARENT_SCOPE)
endfunction()

# orv_install_folders_begin(<folder>...)
# orv_install_folders_end()
# Around the install rules. CMake makes an install's folders with the
# installer's umask (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS only
# narrows that): under umask 077 the programs' folders would be 0700 and no
# user could start them. Before its first file the install notes which of
# the <folder>s and the folders above them are not there yet, and which of
# the stage (DESTDIR) and the folders above it; once every file is in place
# it sets those, and only those, to 0755. A folder that was there before
# (/opt, a packager's stage) keeps its mode. Each folder is one path, taken
# as it is (never a list that a ";" would cut, nor a pattern): the install
# keeps them in variables of their own. A stage that is not an absolute
# path is refused before anything is installed: its folders would be the
# working folder's.
function(orv_install_folders_begin)
    # Each argument as given (ARGN, a list, would cut or join them), with
    # the folders above it, the highest first, each once.
    set(count 0)
    math(EXPR last "${ARGC} - 1")
    foreach(index RANGE ${last})
        get_filename_component(folder "${ARGV${index}}" ABSOLUTE)
        set(depth 0)
        while(NOT folder STREQUAL "/")
            math(EXPR depth "${depth} + 1")
            set(above_${depth} "${folder}")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
        while(depth GREATER 0)
            set(seen FALSE)
            foreach(known RANGE ${count})
                if(known GREATER 0 AND folder_${known} STREQUAL above_${depth})
                    set(seen TRUE)
                endif()
            endforeach()
            if(NOT seen)
                math(EXPR count "${count} + 1")
                set(folder_${count} "${above_${depth}}")
            endif()
            math(EXPR depth "${depth} - 1")
        endwhile()
    endforeach()
    set(code "
if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
    message(STATUS \"The install paths are fixed: the prefix \${CMAKE_INSTALL_PREFIX} moves nothing\")
endif()
set(orv_stage \"\$ENV{DESTDIR}\")
if(NOT orv_stage STREQUAL \"\" AND NOT IS_ABSOLUTE \"\${orv_stage}\")
    message(FATAL_ERROR \"The stage DESTDIR=\${orv_stage} is not an absolute path: set DESTDIR to one (its folders \"
                        \"would be made in the working folder). Nothing was installed.\")
endif()
set(orv_made 0)
set(orv_above 0)
set(orv_folder \"\${orv_stage}\")
while(NOT orv_folder STREQUAL \"\" AND NOT IS_DIRECTORY \"\${orv_folder}\")
    math(EXPR orv_above \"\${orv_above} + 1\")
    set(orv_above_\${orv_above} \"\${orv_folder}\")
    get_filename_component(orv_folder \"\${orv_folder}\" DIRECTORY)
endwhile()
while(orv_above GREATER 0)
    math(EXPR orv_made \"\${orv_made} + 1\")
    set(orv_made_\${orv_made} \"\${orv_above_\${orv_above}}\")
    math(EXPR orv_above \"\${orv_above} - 1\")
endwhile()")
    foreach(index RANGE 1 ${count})
        _orv_cmake_text("${folder_${index}}" folder)
        string(APPEND code "
set(orv_folder \"\${orv_stage}\")
string(APPEND orv_folder ${folder})
if(NOT IS_DIRECTORY \"\${orv_folder}\")
    math(EXPR orv_made \"\${orv_made} + 1\")
    set(orv_made_\${orv_made} \"\${orv_folder}\")
endif()")
    endforeach()
    install(CODE "${code}")
endfunction()

function(orv_install_folders_end)
    install(CODE "
if(orv_made GREATER 0)
    set(orv_said \"\")
    foreach(orv_index RANGE 1 \${orv_made})
        set(orv_folder \"\${orv_made_\${orv_index}}\")
        execute_process(COMMAND chmod 0755 -- \"\${orv_folder}\" RESULT_VARIABLE orv_status)
        if(NOT orv_status EQUAL 0)
            message(FATAL_ERROR \"Could not set a folder this install made to 0755: \${orv_folder}\")
        endif()
        if(orv_index GREATER 1)
            string(APPEND orv_said \", \")
        endif()
        string(APPEND orv_said \"\${orv_folder}\")
    endforeach()
    message(STATUS \"Set to 0755, the folders this install made: \${orv_said}\")
endif()")
endfunction()

# orv_remove_old_layout_libraries()
# A tree built before our libraries moved to lib/orvane-gui/ left them in
# <build>/lib: nothing loads them any more, and they keep the run path they
# were built with. Only our own names (liborvane_*) go, only from the
# build's own lib/ (never through a link to another folder), and it says
# which. The build folder's name is taken as it is: its glob characters
# are matched literally, and only names in that very folder are taken,
# one by one (a name with a ";" is not cut into others).
function(orv_remove_old_layout_libraries)
    set(folder "${CMAKE_BINARY_DIR}/lib")
    if(IS_SYMLINK "${folder}" OR NOT IS_DIRECTORY "${folder}")
        return()
    endif()
    string(REGEX REPLACE "([][*?])" "[\\1]" literal "${folder}")
    file(GLOB entries LIST_DIRECTORIES false RELATIVE "${folder}" "${literal}/*")
    set(names "")
    foreach(name IN LISTS entries)
        if(name MATCHES "^liborvane_[^/]*[.]so([.][^/]*)?$" AND NOT IS_DIRECTORY "${folder}/${name}"
           AND (EXISTS "${folder}/${name}" OR IS_SYMLINK "${folder}/${name}"))
            file(REMOVE "${folder}/${name}")
            list(APPEND names "${name}")
        endif()
    endforeach()
    if(NOT names)
        return()
    endif()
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
        _orv_cmake_text("${directory}/${built}" from)
        _orv_cmake_text("${path}" to)
        install(CODE "
set(orv_from \"\$ENV{DESTDIR}\")
string(APPEND orv_from ${from})
set(orv_to \"\$ENV{DESTDIR}\")
string(APPEND orv_to ${to})
file(RENAME \"\${orv_from}\" \"\${orv_to}\")")
    endif()
endfunction()
