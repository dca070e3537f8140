# Packs content/ into build/<preset>/package. The packer runs at every build, and sees for itself what has changed.

# Made once and never modified, so that a new package links nothing anew.
set(TORVEX_PACKAGE_MARKER "${PROJECT_BINARY_DIR}/package.marker")

add_custom_target(content-package ALL
    COMMAND torvex-pack "${PROJECT_SOURCE_DIR}/content" "${PROJECT_BINARY_DIR}/package"
    COMMAND touch -a "${TORVEX_PACKAGE_MARKER}"
    BYPRODUCTS "${TORVEX_PACKAGE_MARKER}"
    COMMENT "Packing the content")

# Building one of these programs brings the package up to date. With add_dependencies, its sources could not even be
# compiled until the packer had been built and run.
function(torvex_needs_package)
    set_property(TARGET ${ARGN} APPEND PROPERTY LINK_DEPENDS "${TORVEX_PACKAGE_MARKER}")
endfunction()
