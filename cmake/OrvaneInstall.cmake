# The installed layout: where `cmake --install` puts the programs, their
# libraries and files, the checks of the configured paths and what the
# configuration says about them.

# The rules by which the configuration and the install refuse a folder.
include("${CMAKE_CURRENT_LIST_DIR}/OrvaneInstallCheck.cmake")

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

# _orv_shell_word(<value> <out>): <value> as one word of a POSIX shell's
# command line, quoted when it holds anything but plain characters.
function(_orv_shell_word value out)
    if(value MATCHES "^[-A-Za-z0-9_./:=@%+,]+$")
        set(${out} "${value}" PARENT_SCOPE)
    else()
        string(REPLACE "'" "'\\''" value "${value}")
        set(${out} "'${value}'" PARENT_SCOPE)
    endif()
endfunction()

# _orv_program_path_fault(<path> <out>): what keeps the absolute <path>
# from naming one installed program as the file system does, when taken
# as CMake and the build take it; empty when nothing does.
function(_orv_program_path_fault path out)
    set(fault "")
    string(FIND "${path}" ";" semicolon)
    string(FIND "${path}" "\\" backslash)
    string(FIND "${path}" "\"" quote)
    string(FIND "${path}" "#" hash)
    string(FIND "${path}" "$<" expression)
    string(FIND "${path}" "$" dollar)
    if(NOT semicolon EQUAL -1)
        set(fault "holds a \";\", at which CMake cuts it into a list of paths")
    elseif(path MATCHES "^~")
        set(fault "begins with \"~\", which CMake reads as a home folder")
    elseif(NOT backslash EQUAL -1)
        set(fault "holds a backslash, which CMake reads as a \"/\"")
    elseif(NOT expression EQUAL -1)
        set(fault "holds \"$<\", which CMake reads as a generator expression")
    elseif(NOT dollar EQUAL -1)
        string(CONCAT fault "holds a \"$\", which the install reads as a variable (\"\${...}\", \"\$ENV{...}\") "
                            "where the programs take it as it stands")
    elseif(NOT quote EQUAL -1 OR NOT hash EQUAL -1)
        set(fault "holds a double quote or a \"#\", which the build cannot pass into the programs' code")
    elseif(path MATCHES "/$")
        set(fault "ends with \"/\", which names a folder, not a program")
    elseif(path MATCHES "(^|/)[.][.]?(/|$)")
        string(CONCAT fault "has a \".\" or \"..\" part, which CMake follows as text, installing elsewhere than "
                            "the programs look")
    endif()
    set(${out} "${fault}" PARENT_SCOPE)
endfunction()

# _orv_real_program_path(<path> <out>): the program's <path> with the links
# of its folders followed (_orv_real_path), its own name as written: a link
# left at that name by something else is replaced by the install.
function(_orv_real_program_path path out)
    get_filename_component(folder "${path}" DIRECTORY)
    get_filename_component(name "${path}" NAME)
    _orv_real_path("${folder}" real)
    set(${out} "${real}/${name}" PARENT_SCOPE)
endfunction()

# _orv_run_path_entries(<folder> <libraries> <out>): the entries, relative
# to $ORIGIN and joined by ":", of the run path by which a program
# installed in <folder> finds our <libraries>: the path between them as
# written, and, where it differs, as it reads on a merged /usr
# (_orv_merged_text). The configuration takes /bin/orvane-gui with
# /usr/bin/orvane-gui-agent on a merged /usr, where both are one folder;
# a package of them is unpacked on split systems too, and a stage may be
# laid out either way: each layout finds the libraries through one entry.
function(_orv_run_path_entries folder libraries out)
    file(RELATIVE_PATH written "${folder}" "${libraries}")
    _orv_merged_text("${folder}" merged_folder)
    _orv_merged_text("${libraries}" merged_libraries)
    file(RELATIVE_PATH merged "${merged_folder}" "${merged_libraries}")
    if(NOT merged STREQUAL written)
        string(APPEND written ":${merged}")
    endif()
    set(${out} "${written}" PARENT_SCOPE)
endfunction()

# orv_check_installed_programs(<library folder variable>)
# The programs find our shared libraries through the run path
# $ORIGIN/../lib/orvane-gui, installed as in the build tree (bin/ and
# lib/orvane-gui/), and the libraries are installed beside the main
# program's folder: <folder of ORV_INSTALLED_GUI_PATH>/../lib/orvane-gui,
# which goes into <library folder variable>. Every program's folder must
# reach that folder so. A configuration where one does not is refused here,
# before anything is built or removed, with what was set, the rule and what
# to set (on a merged /usr, /bin and /usr/bin are one folder: a program
# there gets a run path that finds the libraries on a split /usr too,
# _orv_run_path_entries). The folders
# the install fills are then checked as the install without DESTDIR
# checks them (cmake/OrvaneInstallCheck.cmake), and kept for
# orv_install_folders_begin. Each value is taken as one text, whatever it
# holds (never a list that a ";" would cut).
function(orv_check_installed_programs out)
    set(variables ORV_INSTALLED_GUI_PATH ORV_INSTALLED_AGENT_PATH ORV_INSTALLED_AUTH_PATH)
    set(names orvane-gui orvane-gui-agent orvane-auth)
    # A value given with -D stays in the build folder's cache, refused or
    # not: the next configuration that does not give it again is refused
    # again. The refusal says how to clear it, the command on a line of its
    # own: CMake prints an indented line as it stands, where it would wrap
    # a paragraph's, so it pastes as printed.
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
        _orv_shell_word("${CMAKE_BINARY_DIR}" build)
        string(CONCAT clearing
            "\nWhat was set for this build (${kept}) is kept in its cache, ${CMAKE_BINARY_DIR}/CMakeCache.txt, and "
            "a configuration that does not set it again is refused the same way: set it again with "
            "-D<variable>=<path>, or go back to the default with:\n  cmake${options} ${build}")
    endif()
    set(relative_ones "")
    foreach(variable IN LISTS variables)
        if(NOT IS_ABSOLUTE "${${variable}}")
            if(NOT relative_ones STREQUAL "")
                string(APPEND relative_ones ", ")
            endif()
            string(APPEND relative_ones "${variable}=${${variable}}")
        endif()
    endforeach()
    if(NOT relative_ones STREQUAL "")
        message(FATAL_ERROR "The programs are installed at absolute paths, where they start each other: "
                            "${relative_ones} is not one. Set it to an absolute path.${clearing}")
    endif()
    # The programs start each other at these paths as written, and the
    # install takes them as CMake reads them: checked as DESTDIR is, for
    # what CMake reads otherwise than the file system does, and for what
    # names no program.
    set(misread_ones "")
    foreach(variable IN LISTS variables)
        _orv_program_path_fault("${${variable}}" fault)
        if(NOT fault STREQUAL "")
            string(APPEND misread_ones "\n  ${variable}=${${variable}} ${fault}")
        endif()
    endforeach()
    if(NOT misread_ones STREQUAL "")
        message(FATAL_ERROR "The programs are installed at absolute paths, where they start each other: each must "
                            "be the path of one program, which CMake and the build take as the file system "
                            "does:${misread_ones}\nSet each to the program's absolute path as the file system names "
                            "it, with no \".\" or \"..\" part, no \"/\" at its end, no leading \"~\", and no "
                            "backslash, \";\", double quote, \"#\" or \"$\".${clearing}")
    endif()
    get_filename_component(gui_folder "${ORV_INSTALLED_GUI_PATH}" DIRECTORY)
    get_filename_component(libraries "${gui_folder}/../lib/orvane-gui" ABSOLUTE)
    get_filename_component(top "${libraries}/../.." ABSOLUTE)
    # Each program is a file of its own: its path, as the file system takes
    # it (the links of the folders on the way followed), is no other file
    # that the install puts down, nor a folder on the way to one, nor below
    # one, nor in our libraries' or data files' folder, where the install
    # puts files of its own. Two programs at one path would leave one of
    # them, and a program over qtprobe or in place of a folder would break
    # the install or the suite.
    set(qtprobe "${ORV_SUITE_BIN_DIR}/qtprobe")
    _orv_real_program_path("${qtprobe}" real_qtprobe)
    _orv_real_path("${libraries}" real_libraries)
    _orv_real_path("${ORV_INSTALLED_DATA_DIR}" real_data)
    foreach(variable IN LISTS variables)
        _orv_real_program_path("${${variable}}" real_${variable})
    endforeach()
    # The paths are compared through the names of the variables that hold
    # them, never as a list of paths: a "[" in a path would join it with the
    # next one in a CMake list.
    set(real_qtprobe_file "${real_qtprobe}")
    set(what_qtprobe_file "qtprobe's installed path ${qtprobe}")
    set(what_libraries "our libraries' folder ${libraries}")
    set(what_data "the folder of the programs' data files ${ORV_INSTALLED_DATA_DIR}")
    set(clashes "")
    set(earlier "")
    foreach(variable IN LISTS variables)
        set(path "${real_${variable}}")
        set(clash "")
        # The programs before it, then the other installed files.
        foreach(other IN LISTS earlier ITEMS qtprobe_file libraries data)
            set(other_path "${real_${other}}")
            _orv_within("${path}" "${other_path}" below)
            _orv_within("${other_path}" "${path}" above)
            if(clash STREQUAL "" AND path STREQUAL other_path)
                set(clash "is ${what_${other}}")
            elseif(clash STREQUAL "" AND below)
                set(clash "is in ${what_${other}}")
            elseif(clash STREQUAL "" AND above)
                set(clash "is a folder on the way to ${what_${other}}")
            endif()
        endforeach()
        set(what_${variable} "the path of ${variable}")
        list(APPEND earlier ${variable})
        if(NOT clash STREQUAL "")
            if(NOT path STREQUAL "${${variable}}")
                string(APPEND clash " (through links, it is ${path})")
            endif()
            string(APPEND clashes "\n  ${variable}=${${variable}} ${clash}")
        endif()
    endforeach()
    if(NOT clashes STREQUAL "")
        message(FATAL_ERROR "Each program is installed as a file of its own, where the others start it: its path "
                            "may be no other file that the install puts down, nor a folder on the way to one, nor "
                            "in one, nor in the folders of our libraries and data files:${clashes}\nSet each to a "
                            "path of its own (by default all three are in ${ORV_SUITE_BIN_DIR}, beside "
                            "qtprobe).${clearing}")
    endif()
    # Each program is built, and put down by an install of the default
    # paths, under its own name. A program at another program's name in
    # that program's folder replaces what an earlier install left there,
    # that other program, which a running copy of it restarts by that path.
    # Every pair, qtprobe (never renamed) among them.
    set(builts ${names} qtprobe)
    set_property(GLOBAL PROPERTY ORV_BUILT_NAMES ${builts})
    set(programs ${variables} qtprobe_file)
    set(taken "")
    foreach(index RANGE 3)
        list(GET programs ${index} variable)
        foreach(other RANGE 3)
            list(GET programs ${other} other_variable)
            list(GET builts ${other} built)
            if(other EQUAL index OR variable STREQUAL "qtprobe_file")
                continue()
            endif()
            get_filename_component(folder "${real_${other_variable}}" DIRECTORY)
            if("${real_${variable}}" STREQUAL "${folder}/${built}")
                if(other_variable STREQUAL "qtprobe_file")
                    set(holder "${what_qtprobe_file}")
                else()
                    set(holder "${other_variable}=${${other_variable}}")
                endif()
                string(APPEND taken "\n  ${variable}=${${variable}} is ${built}'s own name in the folder of ${holder}")
            endif()
        endforeach()
    endforeach()
    if(NOT taken STREQUAL "")
        message(FATAL_ERROR "Each program keeps its own name in its folder (orvane-gui, orvane-gui-agent, orvane-auth, "
                            "qtprobe, as built): another program put at that name would replace that program as an "
                            "earlier install left it, which a running copy of it restarts by that path:${taken}\n"
                            "Give each program a name of its own in that folder, or its built name.${clearing}")
    endif()
    # Compared as written, but for the system's own merged-/usr links at
    # the top of this machine's root: there /bin is /usr/bin, and a
    # program in /bin finds the libraries of /usr/lib/orvane-gui as one in
    # /usr/bin does.
    _orv_system_path("" "${libraries}" system_libraries)
    set(listing "")
    set(wrong "")
    foreach(index RANGE 2)
        list(GET variables ${index} variable)
        list(GET names ${index} name)
        get_filename_component(folder "${${variable}}" DIRECTORY)
        get_filename_component(reached "${folder}/../lib/orvane-gui" ABSOLUTE)
        _orv_system_path("" "${reached}" system_reached)
        if("${${variable}}" STREQUAL "${ORV_SUITE_BIN_DIR}/${name}")
            set(how "the default")
        else()
            set(how "set for this build")
        endif()
        string(APPEND listing "\n  ${variable}=${${variable}} (${how})")
        if(NOT reached STREQUAL libraries AND NOT system_reached STREQUAL system_libraries)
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
    # The run path's $ORIGIN is the folder the system finds the program in,
    # with every link on the way followed: a program's folder that is a
    # link to a folder elsewhere looks for ../lib/orvane-gui beside that
    # folder, where the install, which goes by the paths as written, has
    # put no library. Such a folder is refused (before anything is built,
    # as it stands on this machine when configured); a link above both the
    # programs' and the libraries' folders (/opt on a larger disk), or a
    # libraries' folder that is a link, leads both to the same place and
    # is taken.
    set(linked "")
    set(suggested "")
    foreach(variable IN LISTS variables)
        get_filename_component(folder "${${variable}}" DIRECTORY)
        get_filename_component(name "${${variable}}" NAME)
        # The rule the install checks a programs' folder with.
        _orv_libraries_reached("${folder}" real_folder found)
        if(NOT found STREQUAL real_libraries)
            string(APPEND linked "\n  ${variable}=${${variable}}: its folder ${folder} is ${real_folder} through "
                                 "links, from which ../lib/orvane-gui is ${found}")
            string(APPEND suggested " ${variable}=${real_folder}/${name}")
        endif()
    endforeach()
    if(NOT linked STREQUAL "")
        set(where "${libraries}")
        if(NOT real_libraries STREQUAL libraries)
            string(APPEND where " (${real_libraries} through links)")
        endif()
        message(FATAL_ERROR
            "The programs find our libraries through their run path $ORIGIN/../lib/orvane-gui, from the folder the "
            "system finds them in, links followed, and the install puts the libraries in ${where}: a program "
            "whose folder is a link to a folder elsewhere would not find them:${linked}\n"
            "Set the programs' paths in the folders the links lead to (such as${suggested}), with "
            "ORV_INSTALLED_GUI_PATH beside them so that the libraries go beside those folders, or make the "
            "programs' folders real folders.${clearing}")
    endif()
    # The folders the install fills, for it (orv_install_folders_begin),
    # each checked here as the install without DESTDIR checks it, with the
    # same rules, as this machine's root stands now: what the install
    # would refuse is refused here first. The programs' folders that find
    # our libraries through their run path, then qtprobe's (its run path
    # is its own), our libraries' and the data files'.
    set(count 0)
    foreach(entry IN ITEMS GUI AGENT AUTH SUITE LIBRARIES DATA)
        if(entry STREQUAL "SUITE")
            set(folder "${ORV_SUITE_BIN_DIR}")
            set(kind programs)
            set(run_path "")
        elseif(entry STREQUAL "LIBRARIES")
            set(folder "${libraries}")
            set(kind libraries)
            set(run_path "")
        elseif(entry STREQUAL "DATA")
            set(folder "${ORV_INSTALLED_DATA_DIR}")
            set(kind files)
            set(run_path "")
        else()
            get_filename_component(folder "${ORV_INSTALLED_${entry}_PATH}" DIRECTORY)
            set(kind programs)
            get_filename_component(folder "${folder}" ABSOLUTE)
            _orv_run_path_entries("${folder}" "${libraries}" run_path)
        endif()
        get_filename_component(folder "${folder}" ABSOLUTE)
        # Each folder once; one that is both ours and qtprobe's keeps the
        # run path's rule.
        set(seen FALSE)
        foreach(known RANGE ${count})
            if(known GREATER 0 AND "${folder_${known}}" STREQUAL folder)
                set(seen TRUE)
            endif()
        endforeach()
        if(NOT seen)
            math(EXPR count "${count} + 1")
            set(folder_${count} "${folder}")
            set(kind_${count} ${kind})
            set(run_path_${count} "${run_path}")
            set_property(GLOBAL PROPERTY ORV_INSTALL_FOLDER_${count} "${folder}")
            set_property(GLOBAL PROPERTY ORV_INSTALL_FOLDER_KIND_${count} ${kind})
            set_property(GLOBAL PROPERTY ORV_INSTALL_FOLDER_RUN_PATH_${count} "${run_path}")
        endif()
    endforeach()
    set_property(GLOBAL PROPERTY ORV_INSTALL_FOLDER_COUNT ${count})
    set(orv_stage "")
    set(orv_stage_real "")
    set(orv_libraries "${libraries}")
    set_property(GLOBAL PROPERTY ORV_LINKED "")
    foreach(index RANGE 1 ${count})
        orv_check_folder("${folder_${index}}" ${kind_${index}} "${run_path_${index}}")
    endforeach()
    get_property(linked GLOBAL PROPERTY ORV_LINKED)
    set_property(GLOBAL PROPERTY ORV_LINKED "")
    if(NOT linked STREQUAL "")
        message(FATAL_ERROR
            "The install would refuse to put its files in these folders, as they are on this machine now:${linked}\n"
            "Make each a folder, or a link to one, or set the programs' paths elsewhere.${clearing}")
    endif()
    set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# orv_tell_install_paths()
# Says at configure time what a packager or a user would otherwise find out
# from the installed files: that the install paths are fixed whatever the
# prefix, and that programs installed into a build tree (a test or demo
# build) are installed there.
function(orv_tell_install_paths)
    set(variables ORV_INSTALLED_GUI_PATH ORV_INSTALLED_AGENT_PATH ORV_INSTALLED_AUTH_PATH)
    if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr/local")
        set(listed "")
        foreach(variable IN LISTS variables)
            string(APPEND listed ", ${${variable}}")
        endforeach()
        string(SUBSTRING "${listed}" 2 -1 listed)
        message(NOTICE "CMAKE_INSTALL_PREFIX (${CMAKE_INSTALL_PREFIX}) moves nothing: the install paths are fixed, "
                       "${listed} (ORV_INSTALLED_*_PATH), ${ORV_SUITE_BIN_DIR}/qtprobe, the libraries in "
                       "${ORV_INSTALLED_LIB_DIR}, the programs' files in ${ORV_INSTALLED_DATA_DIR}.")
    endif()
    # A build tree: this one, the source tree (which holds the scripts'
    # build folders), or any folder with a CMake cache, looked for in each
    # folder above a program's up to the one that has none above it (the
    # root, or an empty folder of a relative path): the walk ends whatever
    # the path.
    set(in_a_tree "")
    foreach(variable IN LISTS variables)
        set(program "${${variable}}")
        get_filename_component(folder "${program}" DIRECTORY)
        _orv_within("${folder}" "${CMAKE_BINARY_DIR}" inside)
        if(NOT inside)
            _orv_within("${folder}" "${PROJECT_SOURCE_DIR}" inside)
        endif()
        set(above "")
        while(NOT inside AND NOT folder STREQUAL above)
            if(EXISTS "${folder}/CMakeCache.txt")
                set(inside TRUE)
            endif()
            set(above "${folder}")
            get_filename_component(folder "${folder}" DIRECTORY)
        endwhile()
        if(inside)
            string(APPEND in_a_tree ", ${program}")
        endif()
    endforeach()
    if(NOT in_a_tree STREQUAL "")
        string(SUBSTRING "${in_a_tree}" 2 -1 in_a_tree)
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

# orv_install_folders_begin()
# Before the install rules, after orv_check_installed_programs, whose
# folders it takes: the programs' (those that find our libraries through
# their run path, and qtprobe's), our libraries' and the data files'.
# CMake makes an install's folders with the
# installer's umask (CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS only
# narrows that): under umask 077 the programs' folders would be 0700 and no
# user could start them. So before its first file the install makes the
# stage (DESTDIR), the folders above it and those folders and the folders
# above them itself, those that are not there, each born 0755 (whatever
# the umask, or a default access list of the folder above) and passing no
# default list on (orv-makefolder, built here, see cmake/orv-makefolder.cpp):
# what the install makes in them has its own modes from its creation. An
# install that fails halfway (a full disk) leaves them usable, and its
# rerun has nothing to finish. A folder that was there (/opt, a packager's stage)
# keeps its mode. It works on the real folders, from the root down, never
# on the text: each one is made in the real folder above it, and below the
# stage only in the stage's real path. Before anything is made, the
# install checks the folders (cmake/OrvaneInstallCheck.cmake) with the
# rules the configuration checked them with: its check is written to
# <build>/cmake/orv-install-check.cmake, the rules' text with the folders,
# and runs alone too (`cmake -P`, DESTDIR as for the install), reading
# only. Each folder is one path, taken as it is (never a list that a ";"
# would cut, nor a pattern).
function(orv_install_folders_begin)
    get_property(count GLOBAL PROPERTY ORV_INSTALL_FOLDER_COUNT)
    if(NOT count)
        message(FATAL_ERROR "orv_install_folders_begin: orv_check_installed_programs has not run")
    endif()
    # The check: the rules as this configuration read them, then the
    # folders, then the call. Run from the build folder only, as the rest
    # of the install is.
    set(rules "${PROJECT_SOURCE_DIR}/cmake/OrvaneInstallCheck.cmake")
    file(READ "${rules}" check)
    _orv_cmake_text("${ORV_INSTALLED_LIB_DIR}" libraries)
    string(PREPEND check "# Written by the configuration (cmake/OrvaneInstall.cmake): the install's check of the
# folders it fills, before it makes or copies anything. Runs alone too:
#   [DESTDIR=<stage>] cmake -P <this file>
# which reads only. What follows is cmake/OrvaneInstallCheck.cmake.
")
    string(APPEND check "
set(orv_libraries ${libraries})
set(orv_folder_count ${count})")
    foreach(index RANGE 1 ${count})
        get_property(folder GLOBAL PROPERTY ORV_INSTALL_FOLDER_${index})
        get_property(kind GLOBAL PROPERTY ORV_INSTALL_FOLDER_KIND_${index})
        get_property(run_path GLOBAL PROPERTY ORV_INSTALL_FOLDER_RUN_PATH_${index})
        _orv_cmake_text("${folder}" folder)
        string(APPEND check "
set(orv_folder_${index} ${folder})
set(orv_kind_${index} ${kind})
set(orv_run_path_${index} \"${run_path}\")")
    endforeach()
    string(APPEND check "
orv_check_install_folders()
")
    set(check_file "${CMAKE_BINARY_DIR}/cmake/orv-install-check.cmake")
    file(WRITE "${check_file}" "${check}")
    add_executable(orv-makefolder "${PROJECT_SOURCE_DIR}/cmake/orv-makefolder.cpp")
    set_target_properties(orv-makefolder PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/cmake" AUTOMOC OFF)
    _orv_cmake_text("${CMAKE_BINARY_DIR}/cmake/orv-makefolder" helper)
    _orv_cmake_text("${check_file}" check_file)
    set(code "
set(orv_make_folder ${helper})
if(NOT CMAKE_INSTALL_PREFIX STREQUAL \"/usr/local\")
    message(STATUS \"The install paths are fixed: the prefix \${CMAKE_INSTALL_PREFIX} moves nothing\")
endif()
# Every folder checked before anything is made in the stage or copied:
# sets orv_stage and orv_stage_real.
include(${check_file})
# orv_make_below(<real folder> <path> <within> <out>): the folders of <path>
# (absolute) below <real folder> (a real path) made where missing, one by
# one, 0755; <out> is the real path reached, empty when a part is not a
# folder, or leads out of <within> (when not empty).
function(orv_make_below real path within out)
    string(REGEX REPLACE \"^/+\" \"\" rest \"\${path}\")
    while(NOT rest STREQUAL \"\")
        string(FIND \"\${rest}\" \"/\" at)
        if(at EQUAL -1)
            set(name \"\${rest}\")
            set(rest \"\")
        else()
            string(SUBSTRING \"\${rest}\" 0 \${at} name)
            string(SUBSTRING \"\${rest}\" \${at} -1 rest)
            string(REGEX REPLACE \"^/+\" \"\" rest \"\${rest}\")
        endif()
        if(real STREQUAL \"/\")
            set(next \"/\${name}\")
        else()
            set(next \"\${real}/\${name}\")
        endif()
        if(NOT EXISTS \"\${next}\" AND NOT IS_SYMLINK \"\${next}\")
            # Born 0755, the mode given to mkdir: a default access list of
            # the folder above, under which the umask does not apply, gives
            # no more (its named entries masked to r-x), and the folder
            # keeps none to pass on. mkdir makes nothing that is there, so
            # a folder that appears meanwhile is not taken for one made
            # here (status 1).
            execute_process(COMMAND \"\${orv_make_folder}\" \"\${next}\" RESULT_VARIABLE status ERROR_VARIABLE said)
            if(status EQUAL 0)
                set_property(GLOBAL APPEND_STRING PROPERTY ORV_MADE \", \${next}\")
            elseif(NOT status EQUAL 1)
                if(said STREQUAL \"\")
                    set(said \"\${orv_make_folder}: \${status}\")
                endif()
                message(FATAL_ERROR \"Could not make the folder \${next}: \${said}\")
            endif()
        endif()
        if(NOT IS_DIRECTORY \"\${next}\")
            set(\${out} \"\" PARENT_SCOPE)
            return()
        endif()
        if(IS_SYMLINK \"\${next}\")
            get_filename_component(next \"\${next}\" REALPATH)
            string(FIND \"\${next}/\" \"\${within}/\" at)
            if(NOT within STREQUAL \"\" AND NOT at EQUAL 0)
                set(\${out} \"\" PARENT_SCOPE)
                return()
            endif()
        endif()
        set(real \"\${next}\")
    endwhile()
    set(\${out} \"\${real}\" PARENT_SCOPE)
endfunction()
set_property(GLOBAL PROPERTY ORV_MADE \"\")
set(orv_real_stage /)
if(NOT orv_stage STREQUAL \"\")
    orv_make_below(/ \"\${orv_stage}\" \"\" orv_real_stage)
    if(orv_real_stage STREQUAL \"\")
        message(FATAL_ERROR \"The stage DESTDIR=\${orv_stage} is not a folder. Nothing was installed.\")
    endif()
endif()
set(orv_within \"\${orv_real_stage}\")
if(orv_within STREQUAL \"/\")
    set(orv_within \"\")
endif()
set(orv_left \"\")")
    foreach(index RANGE 1 ${count})
        get_property(folder GLOBAL PROPERTY ORV_INSTALL_FOLDER_${index})
        _orv_cmake_text("${folder}" folder)
        string(APPEND code "
orv_make_below(\"\${orv_real_stage}\" ${folder} \"\${orv_within}\" orv_reached)
if(orv_reached STREQUAL \"\")
    string(APPEND orv_left \", \" ${folder})
endif()")
    endforeach()
    string(APPEND code "
get_property(orv_made GLOBAL PROPERTY ORV_MADE)
if(NOT orv_made STREQUAL \"\")
    string(SUBSTRING \"\${orv_made}\" 2 -1 orv_made)
    message(STATUS \"Made 0755, the folders this install needs that were not there: \${orv_made}\")
endif()
if(NOT orv_left STREQUAL \"\")
    string(SUBSTRING \"\${orv_left}\" 2 -1 orv_left)
    message(STATUS \"Left to CMake, folders that lead out of the stage \${orv_real_stage} or are not folders: \"
                   \"\${orv_left}\")
endif()")
    install(CODE "${code}")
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
# empty entry, which the loader reads as the current folder. A program
# whose run path has two entries (_orv_run_path_entries) is built with the
# one that reaches the build's libraries, padded, and the install writes
# the two into the copy it puts down. Programs with a
# run path of their own (qtprobe) build with it and keep it. Each program is
# copied straight to <path> and stripped there with `cmake --install
# --strip`; its libraries are installed with install(TARGETS), which strips
# them.
function(orv_install_program target path)
    if(NOT IS_ABSOLUTE "${path}")
        message(FATAL_ERROR "${target} is to be installed as ${path}: an absolute path")
    endif()
    get_filename_component(directory "${path}" DIRECTORY)
    get_filename_component(name "${path}" NAME)
    _orv_run_time_libraries(${target} libraries)
    get_target_property(own ${target} INSTALL_RPATH)
    set(installed_run_path "")
    if(NOT own AND libraries)
        # The entries the install's check went by (orv_check_installed_programs
        # has checked the installed side).
        _orv_run_path_entries("${directory}" "${ORV_INSTALLED_LIB_DIR}" entries)
        string(REPLACE ":" ":$ORIGIN/" installed_run_path "$ORIGIN/${entries}")
        # Built with the one entry that reaches the build's library folder
        # from where the program is built: another (../../lib/orvane-gui from
        # a program in /usr/bin) would lead out of the build tree, a folder
        # the loader would search for every library the program needs.
        get_target_property(built_in ${target} RUNTIME_OUTPUT_DIRECTORY)
        string(REPLACE ":" ";" entries "${entries}")
        set(build_run_path "")
        foreach(entry IN LISTS entries)
            get_filename_component(found_in "${built_in}/${entry}" ABSOLUTE)
            if(build_run_path STREQUAL "" AND found_in STREQUAL CMAKE_LIBRARY_OUTPUT_DIRECTORY)
                set(build_run_path "$ORIGIN/${entry}")
            endif()
        endforeach()
        if(build_run_path STREQUAL "")
            message(FATAL_ERROR "${target} is built in ${built_in}, from where its run path ${installed_run_path} "
                                "does not reach the build's library folder ${CMAKE_LIBRARY_OUTPUT_DIRECTORY}: build "
                                "it in ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}")
        endif()
        if(build_run_path STREQUAL installed_run_path)
            set(installed_run_path "")
        else()
            # Room for the installed run path, which the install writes into
            # the copy it puts down: padded with "/", which the loader takes
            # as the same folder (CMake would pad with empty entries, the
            # current folder).
            string(LENGTH "${installed_run_path}" room)
            string(LENGTH "${build_run_path}" length)
            while(length LESS room)
                string(APPEND build_run_path "/")
                math(EXPR length "${length} + 1")
            endwhile()
        endif()
        set_target_properties(${target} PROPERTIES INSTALL_RPATH "${build_run_path}")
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
    # The names that orv_check_installed_programs kept apart.
    get_target_property(built ${target} OUTPUT_NAME)
    if(NOT built)
        set(built ${target})
    endif()
    get_property(builts GLOBAL PROPERTY ORV_BUILT_NAMES)
    if(NOT built IN_LIST builts)
        message(FATAL_ERROR "${target} is built as ${built}, which orv_check_installed_programs does not know")
    endif()
    # Put down at its path, never under the name it is built with first:
    # that name in the program's folder is no path the configuration gave
    # (another program's, or a file of someone else's).
    install(PROGRAMS "$<TARGET_FILE:${target}>" DESTINATION "${directory}" RENAME "${name}")
    if(NOT installed_run_path STREQUAL "")
        _orv_cmake_text("${installed_run_path}" run_path)
        get_target_property(build_run_path ${target} INSTALL_RPATH)
        _orv_cmake_text("${build_run_path}" old_run_path)
        _orv_cmake_text("${path}" to)
        install(CODE "
set(orv_program \"\$ENV{DESTDIR}\")
string(APPEND orv_program ${to})
if(CMAKE_VERSION VERSION_LESS 3.21)
    file(RPATH_CHANGE FILE \"\${orv_program}\" OLD_RPATH ${old_run_path} NEW_RPATH ${run_path})
else()
    file(RPATH_SET FILE \"\${orv_program}\" NEW_RPATH ${run_path})
endif()")
    endif()
    # What install(TARGETS) does with `cmake --install --strip`.
    if(CMAKE_STRIP)
        _orv_cmake_text("${CMAKE_STRIP}" strip)
        _orv_cmake_text("${path}" to)
        install(CODE "
if(CMAKE_INSTALL_DO_STRIP)
    set(orv_program \"\$ENV{DESTDIR}\")
    string(APPEND orv_program ${to})
    execute_process(COMMAND ${strip} \"\${orv_program}\" RESULT_VARIABLE orv_status ERROR_VARIABLE orv_said)
    if(NOT orv_status EQUAL 0)
        message(FATAL_ERROR \"Could not strip \${orv_program}: \${orv_status} \${orv_said}\")
    endif()
endif()")
    endif()
endfunction()
