// The pattern weights file inside the program, so that no installed file can go missing. The
// build names the file in VTL_PATTERN_FILE; without one the blob is empty and the loader
// reports it.
#ifdef VTL_PATTERN_FILE
#define VTL_PATTERN_INCBIN ".incbin \"" VTL_PATTERN_FILE "\"\n"
#else
#define VTL_PATTERN_INCBIN ""
#endif

__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".global vtl_pattern_blob\n"
    "vtl_pattern_blob:\n" VTL_PATTERN_INCBIN
    ".global vtl_pattern_blob_end\n"
    "vtl_pattern_blob_end:\n"
    ".byte 0\n"
    ".previous\n");
