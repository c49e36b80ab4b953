// The opening book inside the program, as the pattern weights are (pattern_blob.cpp). The build
// names the file in VTL_BOOK_FILE; without one the blob is empty and Builtin() reports it.
#ifdef VTL_BOOK_FILE
#define VTL_BOOK_INCBIN ".incbin \"" VTL_BOOK_FILE "\"\n"
#else
#define VTL_BOOK_INCBIN ""
#endif

__asm__(
    ".section .rodata\n"
    ".balign 16\n"
    ".global vtl_book_blob\n"
    "vtl_book_blob:\n" VTL_BOOK_INCBIN
    ".global vtl_book_blob_end\n"
    "vtl_book_blob_end:\n"
    ".byte 0\n"
    ".previous\n");
