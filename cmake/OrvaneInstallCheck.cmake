# The rules by which a folder that the install fills is refused, shared by
# the configuration and the install so that both take the same folders: the
# configuration checks the folders of this machine's root with them, before
# anything is built; the install (its text is copied into the build
# folder's cmake/orv-install-check.cmake, which the install runs first and
# which runs alone with `cmake -P`) checks the root it installs into, the
# stage (DESTDIR) or /, before it makes or copies anything. Functions only,
# no project commands: it runs as a script too.

# _orv_real_path(<path> <out>): the absolute <path> as the file system
# takes it now: the part of it that is there with its links followed
# (REALPATH), the rest as written. CMake's REALPATH alone leaves a path
# that is not all there as it is.
function(_orv_real_path path out)
    set(there "${path}")
    set(rest "")
    while(NOT EXISTS "${there}")
        get_filename_component(name "${there}" NAME)
        get_filename_component(above "${there}" DIRECTORY)
        if(above STREQUAL there OR above STREQUAL "")
            break()
        endif()
        set(rest "/${name}${rest}")
        set(there "${above}")
    endwhile()
    get_filename_component(real "${there}" REALPATH)
    string(REGEX REPLACE "/+$" "" real "${real}")
    set(${out} "${real}${rest}" PARENT_SCOPE)
endfunction()

# _orv_merged_usr_link(<root> <name> <out>): whether <root>/<name> (<root>
# empty for /) is the system's own link of a merged /usr, as usrmerge and
# the installers of merged-/usr systems make them: a link at the top of the
# root, of one of the names they merge, whose text is exactly usr/<name>
# (/usr/<name> too when the root is /, where it leads to the same folder),
# to a real folder <root>/usr/<name> in a real <root>/usr. Nothing else is
# the system's: another text (usr/local/bin, ../usr/bin, a stage's own
# path), a link to a link, or a link below the top is one that someone
# made there.
function(_orv_merged_usr_link root name out)
    set(${out} FALSE PARENT_SCOPE)
    if(NOT name MATCHES "^(bin|sbin|lib|lib32|lib64|libx32)$")
        return()
    endif()
    set(link "${root}/${name}")
    if(NOT IS_SYMLINK "${link}")
        return()
    endif()
    file(READ_SYMLINK "${link}" text)
    if(NOT text STREQUAL "usr/${name}" AND NOT (root STREQUAL "" AND text STREQUAL "/usr/${name}"))
        return()
    endif()
    if(IS_SYMLINK "${root}/usr" OR NOT IS_DIRECTORY "${root}/usr" OR IS_SYMLINK "${root}/usr/${name}"
       OR NOT IS_DIRECTORY "${root}/usr/${name}")
        return()
    endif()
    set(${out} TRUE PARENT_SCOPE)
endfunction()

# _orv_system_path(<root> <path> <out>): the absolute <path> with the
# system's own merged-/usr link at its top (_orv_merged_usr_link) followed,
# as the text of the folder it leads to (/bin/x is /usr/bin/x on a merged
# /usr); any other path as it is.
function(_orv_system_path root path out)
    if(path MATCHES "^/([^/]+)(/.*)?$")
        set(name "${CMAKE_MATCH_1}")
        set(rest "${CMAKE_MATCH_2}")
        _orv_merged_usr_link("${root}" "${name}" merged)
        if(merged)
            set(path "/usr/${name}${rest}")
        endif()
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# _orv_merged_text(<path> <out>): the absolute <path> as it reads on a
# merged /usr, whatever this machine is: /bin/x is /usr/bin/x there, and
# so for each name _orv_merged_usr_link takes. Any other path as it is.
function(_orv_merged_text path out)
    if(path MATCHES "^/(bin|sbin|lib|lib32|lib64|libx32)(/.*)?$")
        set(path "/usr/${CMAKE_MATCH_1}${CMAKE_MATCH_2}")
    endif()
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

# _orv_libraries_reached(<folder> <real> <found>): the real path of the
# programs' <folder> (absolute, links followed, _orv_real_path) into <real>,
# and into <found> the folder that the run path $ORIGIN/../lib/orvane-gui
# names from there, as the loader takes it: $ORIGIN is the folder the
# system finds the program in, every link on the way followed.
function(_orv_libraries_reached folder real found)
    _orv_real_path("${folder}" real_folder)
    get_filename_component(real_above "${real_folder}" DIRECTORY)
    string(REGEX REPLACE "/+$" "" real_above "${real_above}")
    _orv_real_path("${real_above}/lib/orvane-gui" reached)
    set(${real} "${real_folder}" PARENT_SCOPE)
    set(${found} "${reached}" PARENT_SCOPE)
endfunction()

# _orv_run_path_reaches(<folder> <run path> <libraries> <real> <found> <out>):
# whether a program in <folder> (absolute) finds <libraries> (absolute)
# through one of the entries of <run path> ("../lib/orvane-gui:..", each
# taken as $ORIGIN/<entry>), as the loader goes: from the folder's real
# path (links followed, _orv_real_path), each entry's folder with its links
# followed. <real> gets that real path, <found> what the entries name from
# there (", " between them). The folders are taken as text, never as lists.
function(_orv_run_path_reaches folder run_path libraries real found out)
    _orv_real_path("${folder}" real_folder)
    _orv_real_path("${libraries}" real_libraries)
    string(REPLACE ":" ";" entries "${run_path}")
    set(named "")
    set(reaches FALSE)
    foreach(entry IN LISTS entries)
        get_filename_component(reached "${real_folder}/${entry}" ABSOLUTE)
        _orv_real_path("${reached}" reached)
        if(reached STREQUAL real_libraries)
            set(reaches TRUE)
        endif()
        if(NOT named STREQUAL "")
            string(APPEND named ", ")
        endif()
        string(APPEND named "${reached}")
    endforeach()
    set(${real} "${real_folder}" PARENT_SCOPE)
    set(${found} "${named}" PARENT_SCOPE)
    set(${out} ${reaches} PARENT_SCOPE)
endfunction()

# orv_check_folder(<folder> <kind> <run path>): whether the install can put
# its files of <kind> (programs, libraries, files) in <folder> (absolute)
# in the root it installs into, as that stands now, before anything is
# made. Read from the caller: orv_stage (DESTDIR, empty for /),
# orv_stage_real (its real path) and orv_libraries (our libraries' folder,
# as configured). A fault is appended, the folder named, to the global
# property ORV_LINKED.
# - In a stage, no link on the folder's way leads out of the stage, and a
#   programs' or libraries' folder is no link itself (the files would go
#   where it leads, and a package of the stage would hold the link), but
#   for the stage's own merged-/usr links (_orv_merged_usr_link): there
#   /bin is /usr/bin, as it is on the system the stage is laid out as.
# - A programs' or libraries' folder that is a link leads to a folder.
# - The folder of programs that find our libraries through their run path
#   (<run path>, its entries relative to $ORIGIN joined by ":"; empty for
#   other folders) reaches our libraries' folder by one of its entries, from
#   where its links lead, in the stage as in /: a stage laid out half merged
#   (bin a link to usr/bin, lib a real folder) would leave programs that
#   cannot start. Installed into /, the rule the configuration checks the
#   programs' folders with.
function(orv_check_folder folder kind run_path)
    set(place "${orv_stage}${folder}")
    set(there "${place}")
    while(NOT EXISTS "${there}" AND NOT IS_SYMLINK "${there}")
        get_filename_component(there "${there}" DIRECTORY)
    endwhile()
    get_filename_component(real "${there}" REALPATH)
    string(FIND "${real}/" "${orv_stage_real}/" at)
    set(fault "")
    set(system_link FALSE)
    if(IS_SYMLINK "${place}" AND folder MATCHES "^/([^/]+)$")
        _orv_merged_usr_link("${orv_stage}" "${CMAKE_MATCH_1}" system_link)
    endif()
    if(NOT orv_stage STREQUAL "" AND NOT at EQUAL 0)
        set(fault "leads out of the stage: through links, ${there} is ${real}")
    elseif(kind STREQUAL "files")
        return()
    elseif(IS_SYMLINK "${place}" AND NOT IS_DIRECTORY "${place}")
        set(fault "is a link to no folder")
    elseif(NOT orv_stage STREQUAL "" AND IS_SYMLINK "${place}" AND NOT system_link)
        set(fault "is a link, to ${real}: the ${kind} would be put there, and the stage would hold the link")
    elseif(NOT run_path STREQUAL "")
        _orv_run_path_reaches("${place}" "${run_path}" "${orv_stage}${orv_libraries}" real_folder found reaches)
        if(NOT reaches)
            _orv_real_path("${orv_stage}${orv_libraries}" real_libraries)
            string(REPLACE ":" ":$ORIGIN/" entries "$ORIGIN/${run_path}")
            string(CONCAT fault "is ${real_folder} through links, from which the programs' run path "
                                "${entries} is ${found}, not our libraries' folder ${real_libraries}: "
                                "the programs would not start")
            if(NOT orv_stage STREQUAL "")
                string(APPEND fault " (lay the stage out as one system: bin, sbin and lib each a real folder, or "
                                    "each a link to usr/<the same name>)")
            endif()
        endif()
    endif()
    if(NOT fault STREQUAL "")
        set_property(GLOBAL APPEND_STRING PROPERTY ORV_LINKED "\n  ${place}, a folder of ${kind}, ${fault}")
    endif()
endfunction()

# orv_check_install_folders(): the install's check, before it makes or
# copies anything, of the root it installs into: the stage DESTDIR (from
# the environment), or / without one. Reads orv_folder_count, and for each
# of 1 .. that count orv_folder_<n>, orv_kind_<n> and orv_run_path_<n>
# (orv_check_folder's arguments), and orv_libraries. A stage that CMake
# would read otherwise than the file system does is refused first: one
# that is not an absolute path (its folders would be the working
# folder's), one that begins with "~" (CMake takes it for a home folder),
# one with a backslash (CMake takes it for a "/"), and one with a "." or
# ".." part (CMake makes the folders it names on the way, outside the
# stage). Then every folder, as it stands now (one in a stage not made yet
# holds no link). A refusal names each fault and ends "Nothing was
# installed."; otherwise one line names the root checked. Sets orv_stage
# and orv_stage_real (the stage's real path; empty without a stage or
# before it is made) in the caller.
function(orv_check_install_folders)
    set(orv_stage "$ENV{DESTDIR}")
    set(refused "")
    string(FIND "${orv_stage}" "\\" backslash)
    if(orv_stage MATCHES "^~")
        set(refused "begins with \"~\", which CMake reads as a home folder")
    elseif(NOT orv_stage STREQUAL "" AND NOT orv_stage MATCHES "^/")
        set(refused "is not an absolute path: set DESTDIR to one (its folders would be made in the working folder)")
    elseif(NOT backslash EQUAL -1)
        set(refused "holds a backslash, which CMake reads as a \"/\"")
    elseif(orv_stage MATCHES "(^|/)[.][.]?(/|$)")
        set(refused "has a \".\" or \"..\" part, which CMake follows as text, making the folders it passes")
    endif()
    if(refused)
        if(NOT refused MATCHES "absolute")
            string(APPEND refused ": set DESTDIR to the stage's absolute path without it")
        endif()
        message(FATAL_ERROR "The stage DESTDIR=${orv_stage} ${refused}. Nothing was installed.")
    endif()
    set_property(GLOBAL PROPERTY ORV_LINKED "")
    set(orv_stage_real "")
    if(orv_stage STREQUAL "" OR EXISTS "${orv_stage}")
        if(NOT orv_stage STREQUAL "")
            get_filename_component(orv_stage_real "${orv_stage}" REALPATH)
            string(REGEX REPLACE "/+$" "" orv_stage_real "${orv_stage_real}")
        endif()
        foreach(index RANGE 1 ${orv_folder_count})
            orv_check_folder("${orv_folder_${index}}" ${orv_kind_${index}} "${orv_run_path_${index}}")
        endforeach()
    endif()
    get_property(linked GLOBAL PROPERTY ORV_LINKED)
    if(NOT linked STREQUAL "")
        if(orv_stage STREQUAL "")
            set(how "Make it a real folder, or configure the programs' paths in the folder it leads to.")
        else()
            string(CONCAT how "The install puts its files only in the stage's own folders (and through its own "
                              "merged-/usr links, /bin to usr/bin), which a package holds as they are: make those "
                              "real folders of the stage, or use another stage.")
        endif()
        message(FATAL_ERROR "The install cannot put its files in these folders:${linked}\n${how} Nothing was installed.")
    endif()
    if(orv_stage STREQUAL "")
        message(STATUS "Checked the folders the install fills, in /")
    else()
        message(STATUS "Checked the folders the install fills, in the stage ${orv_stage}")
    endif()
    set(orv_stage "${orv_stage}" PARENT_SCOPE)
    set(orv_stage_real "${orv_stage_real}" PARENT_SCOPE)
endfunction()
