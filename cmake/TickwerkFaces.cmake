# SPDX-License-Identifier: MIT
# The classic faces the windows name, each followed by the faces that stand
# in for it where it is missing, best first. Written only here: the windows
# (tickwerk_faces.h), the tests' font configuration without any of them and
# the Debian package's dependencies take them from this table.
set(TICKWERK_FACE_LISTS
    "MS Sans Serif,Microsoft Sans Serif,Arial,Liberation Sans,Arimo"
    "Arial,Liberation Sans,Arimo"
    "Times New Roman,Liberation Serif,Tinos"
)
# Debian's package of the stand-ins Liberation Sans and Liberation Serif, the
# faces of the same widths as Arial and Times New Roman.
set(TICKWERK_FACE_PACKAGES fonts-liberation2)

# For C++: one string per classic face, its stand-ins after it.
set(TICKWERK_FACE_LISTS_CXX "")
foreach(list IN LISTS TICKWERK_FACE_LISTS)
    string(APPEND TICKWERK_FACE_LISTS_CXX "    \"${list}\",\n")
endforeach()
configure_file(${TICKWERK_RESOURCES_DIR}/tickwerk_faces.h.in
               ${TICKWERK_GENERATED_RESOURCES}/include/tickwerk_faces.h @ONLY)

# Every face of the table once, for the tests that do without all of them.
string(REPLACE "," ";" TICKWERK_ALL_FACES "${TICKWERK_FACE_LISTS}")
list(REMOVE_DUPLICATES TICKWERK_ALL_FACES)
