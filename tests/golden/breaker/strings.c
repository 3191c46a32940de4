    printf("Record %d (of %d): name=\"%s\", size=%ld, flags=(%x, %x)\n", record_number, total_records, name);
    fputs("This is a very long message that cannot fit on one line of seventy-eight columns, so it stands alone", stderr);
    error_message = concat("unexpected character '", char_text, "' in (", context_name, ") at line ", line_text);
    c = quote_char == '\'' ? '"' : quote_char == '"' ? '\'' : default_quote_character_value;
