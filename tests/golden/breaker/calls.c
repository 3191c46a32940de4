    draw_rectangle(window, graphics_context, left_margin + column * cell_width, top_margin + row * cell_height, cell_width - 1, cell_height - 1, border_color, fill_color);
    status = fprintf(stderr, "%s: cannot open %s for %s: %s\n", progname, filename, mode_name, strerror(errno));
	result = combine_values(transform(first_input_value, scale_factor), transform(second_input_value, scale_factor), default_options);
		    copy_record(&destination_table[index + 1], &source_table[index], sizeof(struct symbol_table_entry));
